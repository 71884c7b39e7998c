/*
 * Recolours the pixels of the current skin whose palette index lies between the painter's
 * foreground and background colours. Clicking the swatch opens a list of the 256 palette entries
 * over the group box; picking one colours the swatch, hides the list and enables Ok. Ok then
 * blends the pick over each palette entry, maps the results back to indices through the paint
 * table and rewrites the skin in place. The list's current row is the only record of the chosen
 * colour, so it must survive until Ok.
 */
#include "skins/ReplaceColors.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <string>

#include "editor/Main.h"
#include "editor/UpDown.h"
#include "platform/WindowMessages.h"
#include "skins/PaintTable.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "skins/SkinUndo.h"

namespace {

constexpr int kColumns = 5;
constexpr int kItemHeight = 16;

// Reads the shared palette at each call, so the list paints with whatever palette is loaded at
// that moment.
QColor EntryColour(int index) {
  const brv::Rgb c = brv::PaletteColour(Palette, static_cast<uint8_t>(index));
  return QColor(c.r, c.g, c.b);
}

// An entry's item: its colour inset by 2 pixels, its number over it.
class ReplacementItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The row number is the palette index, which holds because FormCreate adds the 256 items in
  // order. The selection colour stays visible only as the 2-pixel rim around the entry's colour.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    p->fillRect(r, option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
    p->fillRect(r.adjusted(2, 2, -2, -2), EntryColour(index.row()));
    p->setPen(option.palette.color(QPalette::Text));
    p->drawText(QRect(r.left() + 14, r.top(), r.width() - 14, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                index.data().toString());
  }
};

}  // namespace

TReplaceColorsForm::TReplaceColorsForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("ReplaceColorsForm");
  setWindowTitle("Replace Color Range");

  // Laid out so that every text shows whole in the font there is; the
  // dialog is at least its designed 316 x 157.
  GroupBox1 = new QGroupBox("Replacement Color and Operation", this);
  auto* group = new QGridLayout(GroupBox1);
  group->addWidget(new QLabel("Replace the Color Range of Foreground to Background to:"), 0, 0, 1, 3);
  ColorPanel = new QFrame;
  ColorPanel->setObjectName("ColorPanel");
  ColorPanel->setFrameShape(QFrame::Panel);
  ColorPanel->setFrameShadow(QFrame::Raised);
  // Without this the frame would not paint its own background, and the Window colour set in
  // ColorListBoxClick might not show.
  ColorPanel->setAutoFillBackground(true);
  ColorPanel->setCursor(Qt::PointingHandCursor);
  ColorPanel->setFixedSize(64, 24);
  // A QFrame has no clicked signal; eventFilter turns a left release into ColorPanelClick.
  ColorPanel->installEventFilter(this);
  group->addWidget(ColorPanel, 1, 0, 1, 3, Qt::AlignLeft);
  group->addWidget(new QLabel("Perform what operation:"), 2, 0);
  DrawEffectCombo = new QComboBox;
  DrawEffectCombo->addItems({"Normal", "Color"});
  group->addWidget(DrawEffectCombo, 2, 1, 1, 2, Qt::AlignLeft);
  group->addWidget(new QLabel("Opacity"), 3, 0);
  OpacityEdit = new QLineEdit("100");
  OpacityEdit->setFixedWidth(40);
  group->addWidget(OpacityEdit, 3, 1);
  // Its position is the number typed into the edit.
  OpacityUpDown = new brv::UpDown(OpacityEdit);
  OpacityUpDown->SetRange(0, 100);
  OpacityUpDown->SetPosition(100);
  group->addWidget(OpacityUpDown, 3, 2, Qt::AlignLeft);
  group->setColumnStretch(2, 1);

  OkBut = new QPushButton("Ok");
  // Enabled once a replacement colour is chosen: before that there is none.
  OkBut->setEnabled(false);
  CancelBut = new QPushButton("Cancel");
  connect(OkBut, &QPushButton::clicked, this, [this] { OkButClick(OkBut); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 2, 8, 6);
  layout->addWidget(GroupBox1);
  layout->addLayout(ButtonRow(OkBut, CancelBut));

  // Shown over the group when the swatch is clicked; not part of the layout.
  ColorListBox = new QListWidget(this);
  ColorListBox->setObjectName("ColorListBox");
  ColorListBox->setFlow(QListView::TopToBottom);
  // Wrapping a top-to-bottom flow starts a new column when one is full, so the list scrolls
  // sideways.
  ColorListBox->setWrapping(true);
  ColorListBox->setUniformItemSizes(true);
  ColorListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ColorListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The view does not take ownership of its delegate, so the list is also passed as its parent to
  // have it deleted.
  ColorListBox->setItemDelegate(new ReplacementItemDelegate(ColorListBox));
  ColorListBox->hide();
  // Both signals are needed: clicking the row that is already current changes no row, and moving
  // by keyboard clicks no item. When both arrive for one pick, the second call just repeats the
  // same settings.
  connect(ColorListBox, &QListWidget::itemClicked, this, [this] { ColorListBoxClick(ColorListBox); });
  connect(ColorListBox, &QListWidget::currentRowChanged, this, [this] { ColorListBoxClick(ColorListBox); });
  setFixedSize(sizeHint().expandedTo(QSize(316, 157)));
  FormCreate(this);
}

void TReplaceColorsForm::FormCreate(QObject*) {
  // Keeps row changes during the refill from reaching ColorListBoxClick, which would enable Ok
  // without a pick.
  const QSignalBlocker quiet(ColorListBox);
  ColorListBox->clear();
  for (int i = 0; i < 256; ++i) ColorListBox->addItem(QString::number(i));
}

void TReplaceColorsForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  // Spontaneous show events come from the window system, such as restoring a minimised window;
  // skipping them keeps the operation the user has selected.
  if (!e->spontaneous()) FormShow(this);
}

// Works because the combo's items stand in the order of the PaintEffect values; OkButClick passes
// the index straight on as the effect.
void TReplaceColorsForm::FormShow(QObject*) { DrawEffectCombo->setCurrentIndex(brv::peColor); }

bool TReplaceColorsForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ColorPanel && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    ColorPanelClick(ColorPanel);
  return brv::ModalForm::eventFilter(watched, e);
}

void TReplaceColorsForm::ColorPanelClick(QObject*) {
  // The list covers the group with five whole columns (no part of a sixth).
  const QRect area = GroupBox1->geometry();
  // The integer division leaves a remainder that is cut from the list's width: an area 300 wide
  // with 1-pixel frames gives columns of 59 and a list of 297.
  const int frames = 2 * ColorListBox->frameWidth(), column = (area.width() - frames) / kColumns;
  ColorListBox->setGeometry(area.x(), area.y(), column * kColumns + frames, area.height());
  ColorListBox->setGridSize(QSize(column, kItemHeight));
  ColorListBox->show();
  ColorListBox->raise();
}

void TReplaceColorsForm::ColorListBoxClick(QObject*) {
  const int row = ColorListBox->currentRow();
  // The current row is -1 when no item is current.
  if (row < 0 || row > 255) return;
  QPalette p = ColorPanel->palette();
  p.setColor(QPalette::Window, EntryColour(row));
  ColorPanel->setPalette(p);
  ColorListBox->hide();
  OkBut->setEnabled(true);
}

void TReplaceColorsForm::OkButClick(QObject*) {
  const int chosen = ColorListBox->currentRow();
  const int32_t skinIndex = SkinEditForm ? SkinEditForm->CurrentSkin : 0;
  const ModelHeader& h = MainModel.header;
  // The index is checked against both the model's count and the array's capacity before skins is
  // read.
  const bool hasSkin = skinIndex >= 0 && skinIndex < std::min(h.num_skins, kMaxSkins) && MainModel.skins[skinIndex] &&
                       h.skinwidth > 0 && h.skinheight > 0;
  // Nothing to recolour without the skin, a colour or the paint table.
  if (hasSkin && chosen >= 0 && chosen <= 255 && PaintTable.size() >= brv::kPaintTableSize) {
    auto node = std::make_unique<SkinPaintUndoNode>();
    // Runs while the skin still holds its old pixels; the loop below overwrites them in place.
    const bool recorded = node->Init("Colour Replace", &MainModel, skinIndex);
    const double a = OpacityUpDown->Position() * 0.01;
    const brv::Rgb replacement = brv::PaletteColour(Palette, static_cast<uint8_t>(chosen));
    const int effect = DrawEffectCombo->currentIndex();
    const uint8_t first = SkinPainterForm ? SkinPainterForm->ForeColor : 0, last = PaintBackColor;
    // The result depends on a pixel's index alone: one blend per index.
    std::array<uint8_t, 256> to{};
    for (int i = 0; i < 256; ++i) {
      const brv::Rgb blended = brv::BlendColour(effect, brv::PaletteColour(Palette, uint8_t(i)), replacement, a);
      // The largest code is 0x80FF, so the size check above keeps this lookup inside the table.
      to[size_t(i)] = PaintTable[brv::RGBToColorCode(Palette, blended)];
    }
    uint8_t* skin = MainModel.skins[skinIndex];
    bool changed = false;
    for (size_t k = size_t(h.skinwidth) * size_t(h.skinheight); k-- > 0;) {
      const uint8_t i = skin[k];
      // Both ends belong to the range: with first 16 and last 31, index 31 is replaced and 32 is
      // kept. If first is above last, no pixel matches.
      if (i < first || i > last) continue;
      // An index can map to itself, so the model is marked modified only if some pixel really got
      // a different value.
      changed |= to[i] != i;
      skin[k] = to[i];
    }
    if (changed) ModelModified = 1;
    // Depends only on whether the node was recorded, not on whether a pixel changed.
    if (recorded) PaintUndoList.Push(std::move(node));
    brv::SendMessage(SkinEditForm, brv::UM_SKINSCHANGED);
    brv::SendMessage(SkinEditForm, brv::UM_REDRAW);
  }
  // Reached on both paths, so the dialog closes with Ok even if there was nothing to recolour.
  SetModalResult(brv::mrOk);
}
