// The skin painter's window: its menu and controls, the view with its texel
// maps, the render with its dirty rectangles, the re-texturing after a dab,
// the camera drag, the cursor, the keys, the mouse and the undo items.
#include "skins/SkinPainter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "editor/DragPanel.h"
#include "editor/Main.h"
#include "editor/ViewRender.h"
#include "model/Files.h"
#include "platform/Cursors.h"
#include "platform/DibDisplay.h"
#include "skins/FormClientArea.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "editor/UpDown.h"
#include "platform/WindowMessages.h"
#include "render/DrawColors.h"
#include "skins/PaintTable.h"
#include "skins/ReplaceColors.h"
#include "skins/SkinForm.h"
#include "skins/SkinUndo.h"

// What the pressed button is doing. FormMouseDown and BeginStroke set it, FormMouseMove acts on
// it, and FormMouseUp returns it to tsIdle.
uint8_t PaintToolState = tsIdle;
// The model's area at the previous render, its area now, and the union of both, which must be
// cleared and copied so that the old picture disappears.
PaintRect PaintPrevRect, PaintCurRect, PaintBlitRect;
// Gives a palette index for a colour code from RGBToColorCode. It is empty until InitPainter loads
// it, and PaintTexel paints nothing while it is.
std::vector<uint8_t> PaintTable;
uint8_t PaintBackColor = 0;
double PaintOpacity = 1, PaintOpacityStep = 0;
bool PaintOpacityFade = false;
double PaintFadeColor[3] = {}, PaintFadeStep[3] = {};
bool PaintColorFade = false;
bool PaintColorsSwapped = false;
// One byte per skin pixel, 0 or 255, telling whether the present stroke has painted it; empty for
// a stroke begun as compound.
std::vector<uint8_t> PaintCoverage;
// Held from press to release. FormMouseDown also takes its presence as the sign of a stroke that
// has not ended.
std::unique_ptr<SkinPaintUndoNode> PaintStrokeNode;

namespace {

constexpr int kDesignWidth = 497;
constexpr int kDesignHeight = 600;
constexpr int kSidePanelWidth = 186;
constexpr int kBottomPanelHeight = 25;

// Shows an undo list's state on its menu item.
UndoList::MenuCallback MenuItemOf(QAction* item) {
  // The callback keeps a plain pointer to the item, so it must be dropped before the item goes;
  // the window's destructor does that.
  return [item](const std::string& caption, bool enabled) {
    item->setText(QString::fromStdString(caption));
    item->setEnabled(enabled);
  };
}

}  // namespace

// The client area: it shows the view as last copied to the screen and hands
// the mouse to the window's handlers.
class PainterClientArea : public brv::FormClientArea<TSkinPainterForm> {
 public:
  explicit PainterClientArea(TSkinPainterForm* form) : FormClientArea(form, "PainterClientArea") {}

 protected:
  // Nothing is rendered here. CopyToScreen has put the finished view into FScreen, so uncovering
  // the window costs only a copy.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, form_->FScreen);
  }
  void resizeEvent(QResizeEvent*) override {
    // The side panel ends where the bottom panel begins. Both must exist by the time the first
    // resize arrives.
    form_->BottomPanel->setGeometry(0, height() - kBottomPanelHeight, width(), kBottomPanelHeight);
    form_->SidePanel->setGeometry(0, 0, kSidePanelWidth, std::max(0, height() - kBottomPanelHeight));
    if (form_->FScreen.size() != size()) {
      form_->FScreen = QImage(size(), QImage::Format_RGB32);
      // A new image has undefined contents, and CopyToScreen fills only the view's part, so the
      // rest needs a colour.
      form_->FScreen.fill(palette().color(QPalette::Window));
    }
    // Comes after the panels have their new geometry, since the view's size is worked out from
    // their width and height.
    form_->ResizeView();
  }
};

// ---- Construction ----

TSkinPainterForm::TSkinPainterForm(QWidget* owner) : QMainWindow(owner) {
  setObjectName("SkinPainterForm");
  setWindowTitle("Skin Painter");
  // Much of the painting state lives outside the window object and would keep the values of an
  // earlier window, so it is put back here.
  ForeColor = 0;
  PaintToolState = tsIdle;
  PaintBackColor = 0;
  PaintColorsSwapped = false;
  PaintOpacityFade = PaintColorFade = false;
  PaintCoverage.clear();
  PaintStrokeNode.reset();
  // The order matters: the undo lists below need the menu items, and BuildPanels needs the client
  // area as the parent of its panels.
  BuildMenus();
  FClient = new PainterClientArea(this);
  setCentralWidget(FClient);
  BuildPanels();

  PaintUndoList.partner = &PaintRedoList;
  PaintUndoList.menuItem = MenuItemOf(UndoMenu);
  PaintUndoList.prefix = "Undo ";
  PaintRedoList.partner = &PaintUndoList;
  PaintRedoList.menuItem = MenuItemOf(RedoMenu);
  PaintRedoList.prefix = "Redo ";
  // Called once partner, item and prefix are set on both lists, so that the captions start out
  // right.
  PaintUndoList.UpdateMenu();
  PaintRedoList.UpdateMenu();

  setMinimumSize(415, 385);
  resize(kDesignWidth, kDesignHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
  // The window sees the keys of its controls before they do.
  qApp->installEventFilter(this);
}

TSkinPainterForm::~TSkinPainterForm() {
  // Goes first, so that events raised while the window is being taken apart no longer come through
  // eventFilter.
  qApp->removeEventFilter(this);
  // The controls go after this part of the window: what they signal while
  // they go (an edit losing the focus) no longer reaches it.
  for (QObject* child : findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, this, nullptr);
    child->removeEventFilter(this);
  }
  FormDestroy(this);
  // The callbacks point at menu items that are deleted with the window; a later change to a list
  // must not call them.
  PaintUndoList.menuItem = nullptr;
  PaintRedoList.menuItem = nullptr;
}

void TSkinPainterForm::FormDestroy(QObject*) {
  // Clearing alone keeps the memory, hence the shrink_to_fit. With empty maps SkinPixelAt reports
  // no skin pixel, and with an empty table PaintTexel does nothing.
  FTexelU.clear();
  FTexelU.shrink_to_fit();
  FTexelV.clear();
  FTexelV.shrink_to_fit();
  PaintTable.clear();
  PaintTable.shrink_to_fit();
  PaintStrokeNode.reset();
  PaintCoverage.clear();
}

void TSkinPainterForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Connects an action to a member handler and passes the action itself as the sender.
  auto on = [this](QAction* a, void (TSkinPainterForm::*handler)(QObject*)) {
    connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
  };
  FileMenu = bar->addMenu("File");
  CloseSkinPainter = FileMenu->addAction("Close Skin Painter");
  EditMenu = bar->addMenu("Edit");
  UndoMenu = EditMenu->addAction("Undo");
  UndoMenu->setShortcut(brv::ShortCutToKeySequence(brv::MakeShortCut('Z', true, false, false)));
  RedoMenu = EditMenu->addAction("Redo");
  RedoMenu->setShortcut(brv::ShortCutToKeySequence(brv::MakeShortCut('Y', true, false, false)));
  EditMenu->addSeparator();
  ReplaceColorRange1 = EditMenu->addAction("Replace Color Range");
  ViewMenu = bar->addMenu("View");
  N3DEditor = ViewMenu->addAction("3D Editor...");
  Skins = ViewMenu->addAction("Skins...");
  ViewMenu->addSeparator();
  UpdateMainView = ViewMenu->addAction("Update Main View");
  UpdateMainView->setCheckable(true);
  UpdateMainView->setChecked(true);

  on(CloseSkinPainter, &TSkinPainterForm::CloseSkinPainterClick);
  on(UndoMenu, &TSkinPainterForm::UndoMenuClick);
  on(RedoMenu, &TSkinPainterForm::RedoMenuClick);
  on(ReplaceColorRange1, &TSkinPainterForm::ReplaceColorRange1Click);
  on(N3DEditor, &TSkinPainterForm::N3DEditorClick);
  on(Skins, &TSkinPainterForm::SkinsClick);
  on(UpdateMainView, &TSkinPainterForm::UpdateMainViewClick);
}

// ---- Showing, messages and keys ----

void TSkinPainterForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Spontaneous show events come from the window system, as when a minimized window is restored;
  // only a show from the program counts here.
  if (!e->spontaneous()) FormShow(this);
}

void TSkinPainterForm::FormShow(QObject*) { ShowColors(); }

bool TSkinPainterForm::event(QEvent* e) {
  if (WndProc(e)) return true;
  // Coming back to the window is when it is painted anew, so that it shows
  // the model as the other windows left it (another model opened, faces
  // moved): a stroke then paints what the user sees.
  if (e->type() == QEvent::WindowActivate) FormPaint(this);
  return QMainWindow::event(e);
}

bool TSkinPainterForm::WndProc(QEvent* message) {
  // The program's own messages have numbers outside the named QEvent types, so the switch works on
  // plain integers. Returning true tells event that the message is dealt with.
  switch (static_cast<int>(message->type())) {
    case brv::UM_REDRAW:
      FormPaint(this);
      return true;
    case brv::UM_PALETTELOADED:
      // A new palette makes the list's colours, the view's palette and the paint table out of date
      // together, so all are set up anew.
      InitPainter();
      return true;
    default:
      return false;
  }
}

bool TSkinPainterForm::eventFilter(QObject* watched, QEvent* e) {
  // Every key press is announced by its shortcut check; the press then
  // travels from its receiver up through the window, and is handled once.
  if (e->type() == QEvent::ShortcutOverride) FKeySeen = false;
  // The window test matters because the filter sits on the whole application: keys pressed in
  // other windows pass through here too.
  if (e->type() == QEvent::KeyPress && !FKeySeen && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    FKeySeen = true;
    brv::KeyPress k = brv::KeyPressFromEvent(*static_cast<QKeyEvent*>(e));
    if (k.key != 0) {
      // The press is not held back afterwards: it goes on to the control that has the focus.
      FormKeyDown(this, k.key, brv::ShiftStateOf(k));
    }
  }
  if (e->type() == QEvent::KeyRelease) FKeySeen = false;
  if (ColorListMouseFilter(watched, e)) return true;
  return QMainWindow::eventFilter(watched, e);
}

// The letters click the buttons rather than set a state, so they take the same path as the mouse:
// pressing P twice goes to the pan tool and back to the tool before it.
void TSkinPainterForm::FormKeyDown(QObject*, uint16_t& Key, const brv::ShiftState&) {
  switch (Key) {
    case 'P':
      PanBut->click();
      break;
    case 'D':
      DrawBut->click();
      break;
    case brv::VK_OEM_MINUS:
      StepForeColor(-1);
      break;
    case brv::VK_OEM_PLUS:
      StepForeColor(1);
      break;
    default:
      break;
  }
}

void TSkinPainterForm::UpdateCursor(const brv::ShiftState& Shift) {
  // Panning comes before drawing, and Alt shows the dropper only with the draw tool. With neither
  // tool chosen the arrow stays.
  int id = brv::ARROWNORM;
  if (PanBut->isChecked())
    id = brv::ARROWPAN;
  else if (DrawBut->isChecked())
    id = Shift.alt ? brv::ARROWDROPPER : brv::ARROWDRAW;
  // This runs on each mouse move, so the cursor is set only when it differs from the last one.
  if (id == FCursorId) return;
  FCursorId = id;
  FClient->setCursor(brv::ScreenCursor(id));
}

void TSkinPainterForm::ToolButtonClick(QObject* Sender) {
  auto* button = qobject_cast<QToolButton*>(Sender);
  if (!button) return;
  // A click on the current tool goes back to the previous one. With Draw current, a click on Pan
  // View makes Pan current and Draw previous; a second click swaps them. If there was no previous
  // tool, the second click leaves none chosen.
  if (button == FCurrentToolButton) {
    std::swap(FCurrentToolButton, FPreviousToolButton);
  } else {
    FPreviousToolButton = FCurrentToolButton;
    FCurrentToolButton = button;
  }
  // Qt has already toggled the clicked button by now, so both ticks are set outright. The two
  // pointers never name the same button unless both are null.
  if (FPreviousToolButton) FPreviousToolButton->setChecked(false);
  if (FCurrentToolButton) FCurrentToolButton->setChecked(true);
  // The pan tool has no page of its own, so the page shown stays.
  if (DrawBut->isChecked())
    ToolPages->setCurrentWidget(DrawTab);
  else if (SprayBut->isChecked())
    ToolPages->setCurrentWidget(SprayTab);
  else if (FillBut->isChecked())
    ToolPages->setCurrentWidget(FillTab);
}

// ---- Menu items ----

void TSkinPainterForm::CloseSkinPainterClick(QObject*) { close(); }

void TSkinPainterForm::N3DEditorClick(QObject*) {
  if (!MainForm) return;
  MainForm->show();
  MainForm->raise();
  MainForm->activateWindow();
}

void TSkinPainterForm::SkinsClick(QObject*) {
  if (MainForm) MainForm->EditSkinsClick(this);
}

// The item's tick is its own: a click toggles it.
void TSkinPainterForm::UpdateMainViewClick(QObject*) {}

void TSkinPainterForm::ReplaceColorRange1Click(QObject*) {
  if (ReplaceColorsForm) ReplaceColorsForm->ShowModal();
  // The replacement may have changed the skin's colours, so the whole view is rendered and copied
  // again once the dialog has closed.
  ResizeView();
}

void TSkinPainterForm::PostRedraws() {
  // The painted skin changed under the model.
  ModelModified = 1;
  // The skin editor, the main window and this one all show the skin. Here the message arrives
  // through WndProc and ends in FormPaint.
  brv::PostMessage(SkinEditForm, brv::UM_REDRAW);
  brv::PostMessage(MainForm, brv::UM_REDRAW);
  brv::PostMessage(this, brv::UM_REDRAW);
}

void TSkinPainterForm::UndoMenuClick(QObject*) {
  PaintUndoList.Step();
  PostRedraws();
}

void TSkinPainterForm::RedoMenuClick(QObject*) {
  PaintRedoList.Step();
  PostRedraws();
}

// ---- The paint table ----

void TSkinPainterForm::InitPainter() {
  FView.SetPalette(Palette, 0);
  PaintToolState = tsIdle;
  {
    // Emptying the list changes its current row, which would otherwise reach ColorListBoxClick.
    // Row and palette index agree because the 256 items are added in order.
    const QSignalBlocker quiet(ColorListBox);
    ColorListBox->clear();
    for (int i = 0; i < 256; ++i) ColorListBox->addItem(QString::number(i));
  }
  DrawEffectCombo->setCurrentIndex(brv::peNormal);
  FadeToCombo->setCurrentIndex(0);
  FadeToCombo->setEnabled(false);
  // The signals are left on here, so the sliders follow the edits through OpacityEditChange and
  // FadeEditChange.
  OpacityEdit->setText("100");
  FadeEdit->setText("0");
  LoadPaintTable();
}

void TSkinPainterForm::BuildPaintTable() {
  // The table gets its full size first, because the builder writes through a plain pointer.
  PaintTable.assign(brv::kPaintTableSize, 0);
  brv::BuildPaintTable(Palette, PaintTable.data());
}

void TSkinPainterForm::LoadPaintTable() {
  // Sized before the copy, which writes straight into it. Bytes beyond the table's size in a
  // longer file are ignored.
  PaintTable.assign(brv::kPaintTableSize, 0);
  const std::string& name = PaintFileName;
  std::optional<std::string> path = brv::FindDataFile(name);
  std::optional<std::vector<uint8_t>> bytes = path ? brv::ReadFileBytes(*path) : std::nullopt;
  // The file is a cache of the palette: cut short, it counts as missing, so
  // that no entry is left undefined.
  if (bytes && bytes->size() >= brv::kPaintTableSize) {
    std::memcpy(PaintTable.data(), bytes->data(), brv::kPaintTableSize);
    return;
  }
  brv::MessageBox("Could not find \"" + name + "\". file Will be created", "Error", brv::MB_OK);
  // The table is built in memory before it is written, so painting works even if the file cannot
  // be saved; the user is only told.
  BuildPaintTable();
  const std::string target = brv::DataFileWritePath(name);
  if (target.empty() || !brv::WriteFileAtomic(target, PaintTable))
    brv::MessageBox("Could not write Painting file", "Error", brv::MB_OK);
}

// ---- The view ----

int TSkinPainterForm::ClientWidth() const { return FClient->width(); }

int TSkinPainterForm::ClientHeight() const { return FClient->height(); }

bool TSkinPainterForm::InView(int X, int Y) const {
  // Takes client coordinates, with the right and lower bounds excluded. In a client area 497 wide
  // with the 186 pixel panel, X runs from 186 to 496.
  return SidePanel->width() <= X && X < ClientWidth() && 0 <= Y && Y < ClientHeight() - BottomPanel->height();
}

int16_t TSkinPainterForm::TexelU(int x, int y) const {
  // The test covers the map as a whole, not the row: an x beyond the stride would read from the
  // next row, so callers must pass an x within it. Outside the map the answer is -1, no skin
  // pixel.
  const size_t at = size_t(y) * size_t(FView.stride) + size_t(x);
  return at < FTexelU.size() ? FTexelU[at] : int16_t(-1);
}

int16_t TSkinPainterForm::TexelV(int x, int y) const {
  const size_t at = size_t(y) * size_t(FView.stride) + size_t(x);
  return at < FTexelV.size() ? FTexelV[at] : int16_t(-1);
}

uint8_t* TSkinPainterForm::CurrentSkinPixels() const {
  const ModelHeader& h = MainModel.header;
  const int32_t skin = SkinEditForm ? SkinEditForm->CurrentSkin : 0;
  // The bound is the smaller of the model's count and the array's size, so a header with too high
  // a count cannot lead past the array. Callers must expect null.
  if (skin < 0 || skin >= std::min(h.num_skins, kMaxSkins) || h.skinwidth <= 0 || h.skinheight <= 0) return nullptr;
  return MainModel.skins[skin];
}

bool TSkinPainterForm::SkinPixelAt(int x, int y, int32_t& u, int32_t& v) const {
  // The row length in memory (stride) can exceed the width, so x is checked against the width
  // while the index uses the stride.
  if (!FView.zbuffer || x < 0 || y < 0 || x >= FView.width || y >= FView.rows) return false;
  const size_t at = size_t(y) * size_t(FView.stride) + size_t(x);
  // RenderView clears the depth to 0, so only a depth above 0 marks a drawn pixel. The size test
  // covers maps that were released or not allocated again.
  if (!(FView.zbuffer[at] > 0) || at >= FTexelU.size()) return false;
  // Written even when the range test below fails, so u and v may be used only after a true result.
  u = FTexelU[at];
  v = FTexelV[at];
  // A pixel whose record lies outside the skin (the origin's lines, or a
  // skin that took another size since) shows no skin pixel.
  return 0 <= u && u < MainModel.header.skinwidth && 0 <= v && v < MainModel.header.skinheight;
}

void TSkinPainterForm::AllocTexelMaps(int32_t rowLength, int32_t rows) {
  if (MainForm && MainForm->Closing()) return;
  // The rows have the length of the view's stride, so that one index serves the depth buffer and
  // both maps. Both get the same size, which lets SkinPixelAt test just one.
  const size_t n = size_t(std::max(rowLength, 0)) * size_t(std::max(rows, 0));
  FTexelU.assign(n, -1);
  FTexelV.assign(n, -1);
}

void TSkinPainterForm::SetViewTextureSize(int32_t width, int32_t height) { FView.SetTextureSize(width, height); }

void TSkinPainterForm::ResizeView() {
  if (MainForm && MainForm->Closing()) return;
  FViewWidth = ClientWidth() - SidePanel->width();
  FViewHeight = ClientHeight() - BottomPanel->height();
  FViewCentreX = FViewWidth >> 1;
  FViewCentreY = FViewHeight >> 1;
  // Must come before the maps are allocated, since it settles the stride they use.
  FView.SetSize(FViewWidth, FViewHeight);
  AllocTexelMaps(FView.stride, FViewHeight);
  // Both rectangles start as the whole view, corners included. RenderView then only widens them,
  // so the next render clears all of it.
  PaintPrevRect = PaintCurRect = PaintRect{0, 0, FViewWidth - 1, FViewHeight - 1};
  RenderView();
  CopyToScreen(0, 0, FView.width, FView.rows);
}

void TSkinPainterForm::CopyToScreen(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
  // The upper bounds are exclusive here, so the full width and row count copy the whole view.
  // Clamping lets callers pass rectangles that reach outside it.
  minX = std::max(minX, 0);
  minY = std::max(minY, 0);
  maxX = std::min(maxX, FView.width);
  maxY = std::min(maxY, FView.rows);
  if (!FView.bits || FScreen.isNull() || minX >= maxX || minY >= maxY) return;
  QImage part;
  brv::DibToImage(FView, minX, minY, maxX - minX, maxY - minY, part);
  const int left = SidePanel->width();
  {
    QPainter p(&FScreen);
    // View column 0 lies just right of the side panel, so everything shifts by the panel's width.
    p.drawImage(left + minX, minY, part);
  }
  // This only asks for a repaint of that part; paintEvent draws it later from FScreen.
  FClient->update(QRect(left + minX, minY, maxX - minX, maxY - minY));
}

void TSkinPainterForm::FormPaint(QObject*) {
  if (!isVisible() || isMinimized()) return;
  // An inside-out rectangle, so that the first vertex sets all four edges. A vertex at (100, 50)
  // gives 100 to 102 across and 50 to 52 down.
  PaintCurRect = PaintRect{FViewWidth, FViewHeight, 0, 0};
  RenderView();
  CopyToScreen(PaintBlitRect.minX, PaintBlitRect.minY, PaintBlitRect.maxX, PaintBlitRect.maxY);
}

void TSkinPainterForm::RenderView() {
  if (MainForm && MainForm->Closing()) return;
  if (!CurrentSkinPixels() || !FView.bits || !FView.zbuffer) return;
  const ModelHeader& h = MainModel.header;
  // A skin of another size may have come in since the last render, and the view must look up its
  // texture with the present one.
  if (FView.tex_width != h.skinwidth || FView.tex_height != h.skinheight)
    FView.SetTextureSize(h.skinwidth, h.skinheight);
  FView.Clear(DrawColors.Background3D);
  // Set for the duration of the render; each way out below has to clear it again.
  DisplayBusy = 1;
  auto border = [this] { FView.DrawRect(0, 0, FView.width - 1, FView.rows - 1, 0); };
  if (!MainModel.display || h.num_xyz <= 0) {
    border();
    DisplayBusy = 0;
    return;
  }

  // The main window's camera; faces seen from behind are left out unless
  // its menu draws them.
  TViewOptions options;
  options.camera.Set(ViewCentre[0], ViewCentre[1], ViewCentre[2], CameraYaw, CameraPitch, CameraDistance, CameraFocal);
  // Without a main window there is no menu to ask, and faces seen from behind are drawn.
  options.cull = MainForm && !MainForm->Draw3DBackfaces->isChecked();
  brv::RenderContext context = MainForm ? MainForm->MakeRenderContext() : brv::RenderContext{};
  context.CurrentSkin = SkinEditForm ? SkinEditForm->CurrentSkin : 0;
  // The same picking arrays as the 3D view: both look through one camera.
  context.Projected = &ProjectedVerts;
  ProjectModel3D(FView, MainModel, options, context, FPassStorage);
  // Taken again after each projection, because the arrays may have moved when they were resized.
  ProjectedX = ProjectedVerts.x.data();
  ProjectedY = ProjectedVerts.y.data();
  ProjectedDepth = ProjectedVerts.depth.data();

  // The area the model covers: two pixels right of and below each vertex
  // too, where its faces' edges can reach.
  PaintRect& cur = PaintCurRect;
  const size_t n = size_t(h.num_xyz);
  for (size_t k = 0; k < n; ++k) {
    if (!FPassStorage.projects[k]) continue;
    // Projected positions are relative to the view's centre. With the centre at 155, a projected
    // -20 lands in column 135.
    const int32_t x = FPassStorage.px[k] + FViewCentreX, y = FPassStorage.py[k] + FViewCentreY;
    cur.minX = std::min(cur.minX, x);
    cur.minY = std::min(cur.minY, y);
    cur.maxX = std::max(cur.maxX, x + 2);
    cur.maxY = std::max(cur.maxY, y + 2);
  }
  if (cur.minX < 0) cur.minX = 0;
  if (cur.minY < 0) cur.minY = 0;
  if (cur.maxX >= FView.width) cur.maxX = FView.width - 1;
  if (cur.maxY >= FView.rows) cur.maxY = FView.rows - 1;
  PaintBlitRect = PaintRect{std::min(PaintPrevRect.minX, cur.minX), std::min(PaintPrevRect.minY, cur.minY),
                            std::max(PaintPrevRect.maxX, cur.maxX), std::max(PaintPrevRect.maxY, cur.maxY)};

  // Nothing drawn inside the blit rectangle, its last column included: a
  // face clipped at the view's right edge reaches it, and a depth left there
  // from an earlier render would let a dab paint a skin pixel that is no
  // longer shown. The texel maps there hold no skin pixel until drawn.
  const int32_t x0 = std::max(PaintBlitRect.minX, 0), x1 = std::min(PaintBlitRect.maxX, FView.width - 1);
  const int32_t y0 = std::max(PaintBlitRect.minY, 0), y1 = std::min(PaintBlitRect.maxY, FView.rows - 1);
  for (int32_t y = y0; y <= y1 && x0 <= x1; ++y) {
    const size_t row = size_t(y) * size_t(FView.stride);
    std::fill(FView.zbuffer + row + x0, FView.zbuffer + row + x1 + 1, 0.0f);
    // Clearing the U map is enough: SkinPixelAt rejects a negative u, whatever the V map still
    // holds. The bounds include x1, hence the + 1 in the fills.
    std::fill(FTexelU.begin() + ptrdiff_t(row + x0), FTexelU.begin() + ptrdiff_t(row + x1 + 1), int16_t(-1));
  }

  // Draws the model and records in the two maps which skin pixel each view pixel shows. It uses
  // the projection stored above, so it must follow ProjectModel3D with the same options.
  DrawTexelMappedModel3D(FView, MainModel, options, context, FPassStorage, FTexelU.data(), FTexelV.data());
  if (MainForm && MainForm->ShowOrigin->isChecked()) DrawOrigin3D(FView, options.camera);
  border();
  DisplayBusy = 0;
  // The next render adds this area to its own, so the model's present picture is wiped when the
  // camera moves. RetextureView also works within it.
  PaintPrevRect = PaintCurRect;
}

void TSkinPainterForm::RetextureView() {
  const uint8_t* skin = CurrentSkinPixels();
  if (skin && FView.bits && FView.zbuffer) {
    const int32_t w = MainModel.header.skinwidth;
    const int32_t x1 = std::min(PaintPrevRect.maxX, FView.width), y1 = std::min(PaintPrevRect.maxY, FView.rows);
    for (int32_t y = std::max(PaintPrevRect.minY, 0); y < y1; ++y) {
      uint8_t* pixels = FView.PixelAddress(0, y);
      for (int32_t x = std::max(PaintPrevRect.minX, 0); x < x1; ++x) {
        int32_t u, v;
        // A dab moves neither the model nor the camera, so the maps from the last render still
        // hold and no projection is needed. Looking up all pixels in the area also updates other
        // places on the model that share the painted skin pixel.
        if (SkinPixelAt(x, y, u, v)) pixels[x] = skin[size_t(v) * size_t(w) + size_t(u)];
      }
    }
  }
  CopyToScreen(PaintBlitRect.minX, PaintBlitRect.minY, PaintBlitRect.maxX, PaintBlitRect.maxY);
}

// ---- Mouse ----

void TSkinPainterForm::FormMouseDown(QObject* Sender, Qt::MouseButton Button, const brv::ShiftState& Shift, int X,
                                     int Y) {
  // A press while another button holds a stroke ends that stroke first, so
  // that its colours and its undo step are not lost.
  if (PaintStrokeNode || PaintColorsSwapped) EndStroke();
  // Chosen before BeginStroke, which may replace it with the colour pick when Alt is down. With
  // neither button ticked the state is left alone.
  if (PanBut->isChecked())
    PaintToolState = tsPan;
  else if (DrawBut->isChecked())
    PaintToolState = tsDraw;
  BeginStroke(Button, Shift, X, Y);
  // A press counts as a move to the same point, so a click without any movement paints one dab or
  // picks one colour.
  FormMouseMove(Sender, Shift, X, Y);
}

void TSkinPainterForm::FormMouseMove(QObject*, const brv::ShiftState& Shift, int X, int Y) {
  UpdateCursor(Shift);
  bool moved = false, dabbed = false;
  // The drag is the distance since the last move, which is why LastMouse is updated at the end of
  // this function.
  if (PaintToolState == tsPan) moved = DragCamera3D(Shift.left, Shift.right, X - LastMouse[0], Y - LastMouse[1]);
  if (Shift.alt && InView(X, Y) && PaintToolState == tsPickColor) {
    PickColor(Shift, X, Y);
    return;
  }
  // Each move gives one dab at the mouse, with none added in between. The last position must be in
  // view too, so when the mouse comes back from a panel, painting resumes at the second move.
  if (PaintToolState == tsDraw && InView(X, Y) && InView(LastMouse[0], LastMouse[1])) {
    Dab(X, Y);
    dabbed = true;
  }
  int32_t u, v;
  if (InView(X, Y) && SkinPixelAt(X - SidePanel->width(), Y, u, v)) {
    ULabel->setText(QString::number(u));
    VLabel->setText(QString::number(v));
  } else {
    ULabel->setText("-");
    VLabel->setText("-");
  }
  if (MainForm) TMainForm::UpdateViewOptions(MainForm);
  if (moved || dabbed) {
    // A dab changes only skin colours, so the cheap lookup is enough. A camera drag moves the
    // model and needs a full render with new texel maps.
    if (PaintToolState == tsDraw)
      RetextureView();
    else
      FormPaint(this);
    if (UpdateMainView->isChecked() && MainForm) MainForm->Repaint3DView();
    brv::SendMessage(SkinEditForm, brv::UM_REDRAW);
  }
  LastMouse[0] = X;
  LastMouse[1] = Y;
}

void TSkinPainterForm::FormMouseUp(QObject*, Qt::MouseButton, const brv::ShiftState&, int, int) {
  // EndStroke pushes the undo step only while the state is tsDraw, so the state goes idle after
  // it. The release of any button ends the stroke.
  EndStroke();
  PaintToolState = tsIdle;
}
