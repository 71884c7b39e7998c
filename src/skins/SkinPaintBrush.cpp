// The skin painter's side and bottom panels, and what it does to the skin:
// the fore and back colours and the palette list they are chosen from, the
// colour pick from the model, and the brush stroke with its opacity, effects,
// single-dab rule, fades and undo step.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "editor/DragPanel.h"
#include "editor/Main.h"
#include "editor/NumberEdits.h"
#include "editor/UpDown.h"
#include "skins/PaintTable.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "skins/SkinUndo.h"

namespace {

// An entry's row in the list is its palette index. With 16 rows a column, entry 16 tops the second
// column and entry 255 ends the sixteenth.
constexpr int kColourColumns = 17;
constexpr int kColourItemWidth = 10;
constexpr int kColourItemHeight = 10;
constexpr int kColourRows = 16;

// Reads the global palette at the moment of the call, so a colour changes on screen only once its
// list item or swatch is drawn or set again.
QColor PaletteQColor(uint8_t index) {
  const brv::Rgb c = brv::PaletteColour(Palette, index);
  return QColor(c.r, c.g, c.b);
}

// The integer a whole edit holds, or nothing.
std::optional<int> IntegerIn(const QLineEdit* edit) { return brv::ParseTypedInt(edit->text().toStdString()); }

// Each palette entry's item: its colour, with a dark line along its top and
// left edges, and a dotted frame around the selected one.
class PaletteItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The item's text is not drawn. The row number alone picks the colour, so the list must hold the
  // 256 entries in palette order, as InitPainter fills it.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    p->fillRect(r, option.palette.base());
    p->fillRect(r, PaletteQColor(static_cast<uint8_t>(index.row())));
    p->setPen(Qt::black);
    p->drawLine(r.right(), r.top(), r.left(), r.top());
    p->drawLine(r.left(), r.top(), r.left(), r.bottom());
    if (option.state & QStyle::State_Selected) {
      p->setPen(QPen(Qt::white, 1, Qt::DotLine));
      // An outline drawn one pixel wide covers one pixel more than its rectangle each way, so a 10
      // by 10 item needs a 9 by 9 rectangle to keep the frame inside.
      p->drawRect(r.adjusted(0, 0, -1, -1));
    }
  }
  // The size does not depend on the item's text and equals the list's grid size, so the cells
  // neither overlap nor leave gaps.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(kColourItemWidth, kColourItemHeight);
  }
};

// The buttons are checkable but share no exclusive group: ToolButtonClick unticks the one and
// ticks the other. Without a focus policy, a click on a tool leaves the keyboard focus where it
// was.
QToolButton* ToolButton(const char* caption, bool enabled = true) {
  auto* b = new QToolButton;
  b->setText(QString::fromUtf8(caption));
  b->setCheckable(true);
  b->setEnabled(enabled);
  b->setFocusPolicy(Qt::NoFocus);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return b;
}

// The edit is made without a parent; the layout it is added to gives it one, which then owns it.
QLineEdit* NumberEdit(const char* text) {
  auto* e = new QLineEdit(QString::fromUtf8(text));
  e->setFixedWidth(40);
  return e;
}

// The fill is what shows the colour: ShowColors changes only the Window colour of the swatch's
// palette, which would stay unseen without autoFillBackground.
QFrame* Swatch() {
  auto* f = new QFrame;
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Sunken);
  f->setAutoFillBackground(true);
  f->setFixedSize(40, 20);
  return f;
}

// A roll-up panel below those the holder has: the panels stack in the order
// of their tops.
TDragPanel* RollUp(QWidget* holder, const char* objectName, const char* title) {
  // The new top is the lowest bottom edge among the holder's panels, or 0 for the first one.
  // Panels of 80 and 200 pixels put the third at 280.
  int below = 0;
  for (const TDragPanel* other : holder->findChildren<TDragPanel*>(Qt::FindDirectChildrenOnly))
    below = std::max(below, other->y() + other->height());
  // Created after the loop, so that the new panel's own height does not count.
  auto* panel = new TDragPanel(holder);
  panel->setObjectName(objectName);
  // A null title leaves the panel without a call to SetTitle, as the colour panel is built.
  if (title) panel->SetTitle(QString::fromUtf8(title));
  panel->move(0, below);
  return panel;
}

}  // namespace

// ---- The panels ----

void TSkinPainterForm::BuildPanels() {
  // The panels are children of the client area, so FClient must exist before this runs. They lie
  // over it, and the view takes the room they leave.
  SidePanel = new QWidget(FClient);
  SidePanel->setObjectName("SidePanel");
  SidePanel->setAutoFillBackground(true);
  // Without a cursor of its own the panel would take over the one that UpdateCursor sets on the
  // client area, such as the brush or the dropper.
  SidePanel->setCursor(Qt::ArrowCursor);
  // The resize handler of the client area lays the panel out with kSidePanelWidth, so the two
  // widths must stay equal. Mouse positions are turned into view positions by subtracting this
  // width.
  SidePanel->setFixedWidth(186);
  auto* side = new QVBoxLayout(SidePanel);
  side->setContentsMargins(0, 0, 0, 0);
  auto* holder = new QWidget(SidePanel);
  holder->setObjectName("PanelHolder");
  side->addWidget(holder);

  // Tools.
  ToolsPanel = RollUp(holder, "ToolsPanel", "Tools");
  DrawBut = ToolButton("Draw");
  SprayBut = ToolButton("Spray", false);
  FillBut = ToolButton("Fill", false);
  ToolPages = new QStackedWidget;
  DrawTab = new QWidget;
  SprayTab = new QWidget;
  FillTab = new QWidget;
  {
    auto* g = new QGridLayout(DrawTab);
    g->setContentsMargins(2, 2, 2, 2);
    DrawBrushSizeEdit = NumberEdit("1");
    DrawBrushSizeUpDown = new brv::UpDown(DrawBrushSizeEdit);
    // The range is set before the position, and it is what bounds BrushSize: 1 to 100.
    DrawBrushSizeUpDown->SetRange(1, 100);
    DrawBrushSizeUpDown->SetPosition(1);
    SoftEdit = NumberEdit("0");
    SoftUpDown = new brv::UpDown(SoftEdit);
    auto* softLabel = new QLabel("Softness:");
    g->addWidget(new QLabel("Size:"), 0, 0);
    g->addWidget(DrawBrushSizeEdit, 0, 1);
    g->addWidget(DrawBrushSizeUpDown, 0, 2);
    g->addWidget(softLabel, 1, 0);
    g->addWidget(SoftEdit, 1, 1);
    g->addWidget(SoftUpDown, 1, 2);
    g->setColumnStretch(3, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{softLabel, SoftEdit, SoftUpDown}) w->hide();
  }
  {
    auto* g = new QGridLayout(SprayTab);
    g->setContentsMargins(2, 2, 2, 2);
    SprayBrushSizeEdit = NumberEdit("1");
    SprayBrushSizeUpDown = new brv::UpDown(SprayBrushSizeEdit);
    SprayBrushSizeUpDown->SetRange(1, 100);
    SprayBrushSizeUpDown->SetPosition(1);
    g->addWidget(new QLabel("Size:"), 0, 0);
    g->addWidget(SprayBrushSizeEdit, 0, 1);
    g->addWidget(SprayBrushSizeUpDown, 0, 2);
    g->setColumnStretch(3, 1);
  }
  {
    auto* g = new QGridLayout(FillTab);
    g->setContentsMargins(2, 2, 2, 2);
    FillFaceCheck = new QCheckBox("Fill Face");
    ColBoundryCheck = new QCheckBox;
    g->addWidget(FillFaceCheck, 0, 0, 1, 2);
    g->addWidget(ColBoundryCheck, 1, 0);
    auto* labels = new QVBoxLayout;
    labels->addWidget(new QLabel("Color"));
    labels->addWidget(new QLabel("Boundry"));
    g->addLayout(labels, 1, 1);
  }
  ToolPages->addWidget(DrawTab);
  ToolPages->addWidget(SprayTab);
  ToolPages->addWidget(FillTab);
  {
    auto* g = new QGridLayout(ToolsPanel);
    g->setContentsMargins(3, 4, 3, 4);
    g->setSpacing(2);
    g->addWidget(DrawBut, 0, 0);
    g->addWidget(SprayBut, 0, 1);
    g->addWidget(FillBut, 0, 2);
    g->addWidget(ToolPages, 1, 0, 1, 3);
  }
  // The height must be settled before the next RollUp call, which reads it to place the following
  // panel.
  ToolsPanel->FitHeightToContents();

  // The colours.
  PalettePanel = RollUp(holder, "PalettePanel", nullptr);
  CurColPanel = Swatch();
  CurColPanel->setObjectName("CurColPanel");
  BackColPanel = Swatch();
  BackColPanel->setObjectName("BackColPanel");
  ColorListBox = new QListWidget;
  ColorListBox->setObjectName("ColorListBox");
  ColorListBox->setFlow(QListView::TopToBottom);
  ColorListBox->setWrapping(true);
  ColorListBox->setUniformItemSizes(true);
  ColorListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sixteen rows a column, so that the list shows every entry in 16 of its
  // 17 columns, one colour ramp a column (the list view wraps before an item
  // that would reach its lower edge: one pixel more than the rows).
  ColorListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ColorListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ColorListBox->setFrameStyle(QFrame::Box | QFrame::Plain);
  ColorListBox->setLineWidth(1);
  ColorListBox->setSpacing(0);
  // The list does not take ownership of a delegate, so the list is also given as its parent and
  // deletes it that way.
  ColorListBox->setItemDelegate(new PaletteItemDelegate(ColorListBox));
  ColorListBox->setGridSize(QSize(kColourItemWidth, kColourItemHeight));
  // This comes to 17 * 10 + 2 = 172 by 16 * 10 + 3 = 163 pixels. The 2 is the frame's one-pixel
  // line on both sides, and the height has the extra pixel on top of that.
  ColorListBox->setFixedSize(kColourColumns * kColourItemWidth + 2, kColourRows * kColourItemHeight + 3);
  {
    auto* g = new QGridLayout(PalettePanel);
    g->setContentsMargins(3, 4, 3, 4);
    g->setSpacing(2);
    g->addWidget(new QLabel("Fore:"), 0, 0);
    g->addWidget(CurColPanel, 0, 1);
    g->addWidget(new QLabel("Back:"), 0, 2);
    g->addWidget(BackColPanel, 0, 3);
    g->addWidget(ColorListBox, 1, 0, 1, 4);
  }
  PalettePanel->FitHeightToContents();

  // Effect, opacity and fade.
  OpacityPanel = RollUp(holder, "OpacityPanel", "Palette");
  DrawEffectCombo = new QComboBox;
  // The order counts: Dab passes the index of the chosen item to BlendColour as the effect.
  DrawEffectCombo->addItems({"Normal", "Color"});
  OpacityTrack = new QSlider(Qt::Horizontal);
  OpacityTrack->setRange(0, 100);
  // The starting values are set before the signals are connected further down, so no change
  // handler runs while controls are still being built.
  OpacityTrack->setValue(100);
  OpacityEdit = NumberEdit("100");
  FadeTrack = new QSlider(Qt::Horizontal);
  FadeTrack->setRange(0, 100);
  FadeTrack->setValue(0);
  FadeEdit = NumberEdit("0");
  FadeToCombo = new QComboBox;
  // BeginStroke reads the index: 0 fades the opacity only, 1 moves the colour towards the back
  // colour only, and 2 does both.
  FadeToCombo->addItems({"Transparent", "Background", "Both"});
  CompoundCheck = new QCheckBox("Compund Effect");
  // These controls take the focus by a click but are left out of the Tab order.
  for (QWidget* w : std::initializer_list<QWidget*>{DrawEffectCombo, OpacityTrack, FadeTrack, FadeToCombo, CompoundCheck})
    w->setFocusPolicy(Qt::ClickFocus);
  {
    auto* g = new QGridLayout(OpacityPanel);
    g->setContentsMargins(3, 4, 3, 4);
    g->setSpacing(2);
    g->addWidget(DrawEffectCombo, 0, 0, 1, 2);
    g->addWidget(new QLabel("Opacity"), 1, 0, 1, 2);
    g->addWidget(OpacityTrack, 2, 0);
    g->addWidget(OpacityEdit, 2, 1);
    g->addWidget(new QLabel("Fade"), 3, 0, 1, 2);
    g->addWidget(FadeTrack, 4, 0);
    g->addWidget(FadeEdit, 4, 1);
    g->addWidget(FadeToCombo, 5, 0, 1, 2);
    g->addWidget(CompoundCheck, 6, 0, 1, 2);
  }
  OpacityPanel->FitHeightToContents();

  // The bottom panel: where the mouse is on the skin, and the camera tool.
  BottomPanel = new QWidget(FClient);
  BottomPanel->setObjectName("BottomPanel");
  BottomPanel->setAutoFillBackground(true);
  BottomPanel->setCursor(Qt::ArrowCursor);
  // Must equal kBottomPanelHeight, which the client area uses to lay out both panels.
  BottomPanel->setFixedHeight(25);
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(4, 1, 4, 1);
  bottom->setSpacing(4);
  auto bevel = [](QLabel* label) {
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(40);
    return label;
  };
  // A dash stands for no skin pixel under the mouse; FormMouseMove puts the coordinates or the
  // dash back.
  ULabel = bevel(new QLabel("-"));
  VLabel = bevel(new QLabel("-"));
  Label4 = new QLabel;
  Label4->hide();
  PanBut = ToolButton("Pan View");
  // ToolButton makes its buttons expand. Here the stretch before the button should take the spare
  // width instead, which keeps the button at its own size on the right.
  PanBut->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  bottom->addWidget(new QLabel("U:"));
  bottom->addWidget(ULabel);
  bottom->addWidget(new QLabel("V:"));
  bottom->addWidget(VLabel);
  bottom->addWidget(Label4);
  bottom->addStretch(1);
  bottom->addWidget(PanBut);

  // The clicked signal comes from a click by mouse or from click(), not from setChecked, so the
  // ticks that ToolButtonClick changes do not call it again.
  for (QToolButton* b : {DrawBut, SprayBut, FillBut, PanBut})
    connect(b, &QToolButton::clicked, this, [this, b] { ToolButtonClick(b); });
  // This signal also covers a selection moved with the arrow keys. Code that moves the selection
  // itself blocks the list's signals first.
  connect(ColorListBox, &QListWidget::currentRowChanged, this, [this] { ColorListBoxClick(ColorListBox); });
  // An item view gets its mouse events on its viewport, not on the list widget, so the filter has
  // to watch the viewport.
  ColorListBox->viewport()->installEventFilter(this);
  // Slider and edit mirror each other. Each handler blocks the signals of the control it writes
  // to, or the two would call each other back and the text would be rewritten during typing.
  connect(OpacityTrack, &QSlider::valueChanged, this, [this] { OpacityTrackChange(OpacityTrack); });
  connect(OpacityEdit, &QLineEdit::textChanged, this, [this] { OpacityEditChange(OpacityEdit); });
  connect(FadeTrack, &QSlider::valueChanged, this, [this] { FadeTrackChange(FadeTrack); });
  connect(FadeEdit, &QLineEdit::textChanged, this, [this] { FadeEditChange(FadeEdit); });
  // An edit left with a text that is no number shows what it stands for.
  connect(OpacityEdit, &QLineEdit::editingFinished, this,
          [this] { OpacityEdit->setText(QString::number(OpacityTrack->value())); });
  connect(FadeEdit, &QLineEdit::editingFinished, this,
          [this] { FadeEdit->setText(QString::number(FadeTrack->value())); });
  connect(DrawBrushSizeEdit, &QLineEdit::editingFinished, this,
          [this] { DrawBrushSizeEdit->setText(QString::number(BrushSize())); });
}

// ---- Colours ----

void TSkinPainterForm::ShowColors() {
  // Starts from the panel's present palette, so only the Window colour changes and the frame keeps
  // its shades.
  auto show = [](QFrame* panel, uint8_t index) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, PaletteQColor(index));
    panel->setPalette(p);
  };
  show(CurColPanel, ForeColor);
  show(BackColPanel, PaintBackColor);
}

void TSkinPainterForm::ColorListBoxClick(QObject*) {
  const int row = ColorListBox->currentRow();
  // The row is -1 when the list has no current item; the fore colour then stays as it was.
  if (row < 0 || row > 255) return;
  ForeColor = static_cast<uint8_t>(row);
  ShowColors();
}

void TSkinPainterForm::ColorListBoxMouseDown(QObject*, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::RightButton) return;
  const QModelIndex at = ColorListBox->indexAt(QPoint(X, Y));
  // A right click past the last entry, as in the seventeenth column, chooses entry 255. The
  // position is relative to the viewport, which is what indexAt expects.
  PaintBackColor = at.isValid() ? static_cast<uint8_t>(at.row()) : uint8_t{255};
  ShowColors();
}

bool TSkinPainterForm::ColorListMouseFilter(QObject* watched, QEvent* e) {
  // The window's application-wide event filter calls this too, for events of any object, so the
  // test for the viewport and a button press has to come first.
  if (watched != ColorListBox->viewport() || e->type() != QEvent::MouseButtonPress) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  const QPoint at = m->position().toPoint();
  ColorListBoxMouseDown(ColorListBox, m->button(), at.x(), at.y());
  // The right button chooses the back colour only: the selection stays.
  return m->button() == Qt::RightButton;
}

// Moves the selection and the fore colour together by the given number of entries. At row 255 a
// step of 1 gives 256, which is refused, so there is no wrap to 0. With no current row (-1), a
// step of 1 selects row 0.
void TSkinPainterForm::StepForeColor(int by) {
  const int row = ColorListBox->currentRow() + by;
  // The selection stays within the list's items.
  if (row < 0 || row >= ColorListBox->count()) return;
  {
    // The fore colour is set directly below, so ColorListBoxClick need not run for this change.
    const QSignalBlocker quiet(ColorListBox);
    ColorListBox->setCurrentRow(row);
  }
  ForeColor = static_cast<uint8_t>(row);
  ShowColors();
}

void TSkinPainterForm::OpacityTrackChange(QObject*) {
  const QSignalBlocker quiet(OpacityEdit);
  OpacityEdit->setText(QString::number(OpacityTrack->value()));
}

void TSkinPainterForm::OpacityEditChange(QObject*) {
  // While the edit is typed in, its text stays as it is.
  const QSignalBlocker quiet(OpacityTrack);
  // The slider clamps to its range while the edit keeps its text: typing 250 puts the slider at
  // 100, and leaving the edit then rewrites it to 100. An empty text counts as full opacity.
  OpacityTrack->setValue(IntegerIn(OpacityEdit).value_or(100));
}

void TSkinPainterForm::FadeTrackChange(QObject*) {
  {
    const QSignalBlocker quiet(FadeEdit);
    FadeEdit->setText(QString::number(FadeTrack->value()));
  }
  // With a fade of 0 there is nothing to fade to, so the choice is greyed out.
  FadeToCombo->setEnabled(FadeTrack->value() != 0);
}

void TSkinPainterForm::FadeEditChange(QObject*) {
  // A text that is no number means no fade, in contrast to the opacity edit, where it means 100.
  const int value = IntegerIn(FadeEdit).value_or(0);
  {
    const QSignalBlocker quiet(FadeTrack);
    FadeTrack->setValue(value);
  }
  FadeToCombo->setEnabled(value != 0);
}

int TSkinPainterForm::BrushSize() const {
  // A text that is no integer stands for the smallest brush.
  return IntegerIn(DrawBrushSizeEdit) ? DrawBrushSizeUpDown->Position() : 1;
}

// ---- The stroke ----

void TSkinPainterForm::BeginStroke(Qt::MouseButton Button, const brv::ShiftState& Shift, int X, int Y) {
  // Percent to a fraction: a slider at 75 gives 0.75. The value is copied so that a fade can lower
  // it during the stroke while the slider stays put.
  PaintOpacity = OpacityTrack->value() * 0.01;
  LastMouse[0] = X;
  LastMouse[1] = Y;
  PaintCoverage.clear();
  // One byte for each skin pixel, 0 until the stroke paints it. The record is left empty for a
  // compound stroke, where repeated dabs blend over each other. The max calls keep a negative size
  // from becoming a huge one.
  if (!CompoundCheck->isChecked())
    PaintCoverage.assign(size_t(std::max(MainModel.header.skinwidth, 0)) *
                             size_t(std::max(MainModel.header.skinheight, 0)),
                         0);
  // The undo node is set up before the first dab changes the skin. If Init fails the node is
  // dropped, and the stroke still paints but leaves no undo step.
  PaintStrokeNode = std::make_unique<SkinPaintUndoNode>();
  if (!PaintStrokeNode->Init("Paint", &MainModel, SkinEditForm ? SkinEditForm->CurrentSkin : 0))
    PaintStrokeNode.reset();
  PaintOpacityFade = PaintColorFade = false;
  // Alt overrides the tool that FormMouseDown has just set, so this function must run after that
  // choice. A pick does not swap the colours.
  if (Shift.alt) {
    PaintToolState = tsPickColor;
  } else if (Button == Qt::LeftButton) {
    PaintColorsSwapped = false;
  } else if (Button == Qt::RightButton) {
    PaintColorsSwapped = true;
    // Dab paints with ForeColor, so a right-button stroke swaps the two colours for its duration
    // and EndStroke swaps them back. The swatches are not refreshed here.
    std::swap(ForeColor, PaintBackColor);
  }
  const int n = FadeTrack->value();
  if (n <= 0) {
    PaintOpacityStep = 0;
    return;
  }
  // The fade value is the number of dabs from full to nothing: 20 gives a step of 0.05. A stroke
  // that starts at 0.75 is used up after 15 dabs.
  PaintOpacityStep = 1.0 / n;
  if (FadeToCombo->currentIndex() <= 0) {
    PaintOpacityFade = true;
    return;
  }
  PaintColorFade = true;
  // Read after the swap above, so a right-button stroke fades from the back colour to the fore
  // colour.
  const brv::Rgb fore = brv::PaletteColour(Palette, ForeColor), back = brv::PaletteColour(Palette, PaintBackColor);
  const double from[3] = {double(fore.r), double(fore.g), double(fore.b)};
  const double to[3] = {double(back.r), double(back.g), double(back.b)};
  for (int c = 0; c < 3; ++c) {
    PaintFadeColor[c] = from[c];
    // Each channel gets its own step. From 200 to 100 with a fade of 20 the step is -5, so 20 dabs
    // reach 100; the next would give 95, which Dab holds at 100.
    PaintFadeStep[c] = (to[c] - from[c]) / n;
  }
  if (FadeToCombo->currentIndex() == 2) PaintOpacityFade = true;
}

void TSkinPainterForm::Dab(int X, int Y) {
  uint8_t c = ForeColor;
  if (PaintColorFade && !PaintTable.empty()) {
    // The present colour is used before it moves on, so the first dab has the unfaded fore colour.
    // Both ends are byte values and the steps are held at the end, so the casts stay within 0 to
    // 255 and only drop the fraction.
    const brv::Rgb now{uint8_t(int(PaintFadeColor[0])), uint8_t(int(PaintFadeColor[1])), uint8_t(int(PaintFadeColor[2]))};
    c = PaintTable[brv::RGBToColorCode(Palette, now)];
    const brv::Rgb back = brv::PaletteColour(Palette, PaintBackColor);
    const double end[3] = {double(back.r), double(back.g), double(back.b)};
    for (int k = 0; k < 3; ++k) {
      PaintFadeColor[k] += PaintFadeStep[k];
      // The fade stops at the back colour.
      if ((PaintFadeStep[k] > 0 && PaintFadeColor[k] > end[k]) || (PaintFadeStep[k] < 0 && PaintFadeColor[k] < end[k]))
        PaintFadeColor[k] = end[k];
    }
  }
  const int effect = DrawEffectCombo->currentIndex();
  const bool single = !CompoundCheck->isChecked();
  const float a = static_cast<float>(PaintOpacity);
  brv::ForEachBrushOffset(BrushSize(),
                          [&](int i, int j) { PaintTexel(X + i, Y + j, effect, single, a, c); });
  // Lowered after the dab, so that the texels of one dab share one opacity and the first dab has
  // the full one. It stops at 0.
  if (PaintOpacityFade) PaintOpacity = std::max(PaintOpacity - PaintOpacityStep, 0.0);
}

void TSkinPainterForm::PaintTexel(int X, int Y, int effect, bool single, float a, uint8_t c) {
  // InView keeps the parts of a brush that hang over the panels from painting. The size test
  // covers a paint table not yet loaded or already released, which the lookup below would
  // otherwise read past.
  if (!InView(X, Y) || PaintTable.size() < brv::kPaintTableSize) return;
  const int x = X - SidePanel->width();
  const PaintRect& r = PaintCurRect;
  // The rectangle the model covered at the last render, edges included; outside it there is
  // nothing to paint.
  if (x < r.minX || x > r.maxX || Y < r.minY || Y > r.maxY) return;
  int32_t u, v;
  // The skin pixel is found through the view: the texel maps tell which one is drawn at this
  // point. Points on the background yield none.
  uint8_t* skin = CurrentSkinPixels();
  if (!skin || !SkinPixelAt(x, Y, u, v)) return;
  const size_t k = size_t(v) * size_t(MainModel.header.skinwidth) + size_t(u);
  if (single) {
    // A stroke begun with "Compund Effect" ticked has no record of what it
    // painted until the box is unticked.
    const size_t skinSize = size_t(MainModel.header.skinwidth) * size_t(MainModel.header.skinheight);
    if (PaintCoverage.size() != skinSize) PaintCoverage.assign(skinSize, 0);
    // This is 1 for a pixel the stroke has not touched and 0 for one it has. With an opacity of
    // 0.5, the first visit blends at 0.5 and later ones at 0. The record is kept by skin pixel
    // because one skin pixel can cover several view pixels under the same brush.
    const float left = static_cast<float>(255 - PaintCoverage[k]) / 255.0f;
    if (a > left) a = left;
    PaintCoverage[k] = 255;
  }
  const brv::Rgb old = brv::PaletteColour(Palette, skin[k]);
  const brv::Rgb blended = brv::BlendColour(effect, old, brv::PaletteColour(Palette, c), a);
  // The blend works on RGB values, but the skin stores palette indices, so the result goes back
  // through the paint table.
  const uint8_t index = PaintTable[brv::RGBToColorCode(Palette, blended)];
  // A dab that leaves the index as it was does not mark the model as changed.
  if (index != skin[k]) ModelModified = 1;
  skin[k] = index;
}

void TSkinPainterForm::PickColor(const brv::ShiftState& Shift, int X, int Y) {
  int32_t u, v;
  const uint8_t* skin = CurrentSkinPixels();
  if (!skin || !SkinPixelAt(X - SidePanel->width(), Y, u, v)) return;
  const uint8_t index = skin[size_t(v) * size_t(MainModel.header.skinwidth) + size_t(u)];
  // Both tests can hold: with both buttons down, the fore and the back colour take the same index.
  if (Shift.left) ForeColor = index;
  if (Shift.right) PaintBackColor = index;
  {
    // The list follows the new fore colour without ColorListBoxClick being run for it.
    const QSignalBlocker quiet(ColorListBox);
    ColorListBox->setCurrentRow(ForeColor);
  }
  ShowColors();
}

void TSkinPainterForm::EndStroke() {
  // Undoes the swap of a right-button stroke. Clearing the flag makes a second call harmless.
  if (PaintColorsSwapped) {
    std::swap(ForeColor, PaintBackColor);
    PaintColorsSwapped = false;
  }
  // Only a drawing stroke gives an undo step; picks and camera drags also have a node, which is
  // just dropped. The tool state must still be tsDraw here, so callers reset it afterwards.
  if (PaintToolState == tsDraw && PaintStrokeNode) PaintUndoList.Push(PaintStrokeNode->Clone());
  PaintStrokeNode.reset();
}
