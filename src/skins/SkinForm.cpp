// The skin editor's window: its menu and controls, the layout of the picture
// area with its scroll bars, painting, zoom and scrolling, the display options,
// the cursor, the keys and the private messages.
#include "skins/SkinForm.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "editor/DragPanel.h"
#include "editor/Main.h"
#include "editor/SettingsHooks.h"
#include "platform/Cursors.h"
#include "platform/DibDisplay.h"
#include "skins/FormClientArea.h"
#include "platform/WindowMessages.h"
#include "render/DrawColors.h"
#include "skins/SkinPainter.h"

// The tool state and the selection mode are globals rather than members of the window. The
// constructor resets them, and FormPaint reads both to choose the colours and to decide whether to
// draw the selection box.
uint8_t SkinToolState = tsIdle;
uint8_t SkinSelectionMode = smVertices;
SkinPoint SkinCursorPoint;
SkinPoint SkinLastPoint;

namespace {

constexpr int kDesignClientWidth = 528;
constexpr int kDesignClientHeight = 409;
constexpr int kBottomPanelHeight = 31;
constexpr int kZoomPanelHeight = 81;
constexpr int kScrollBarSize = 16;
// The horizontal scroll bar starts at the side panel's design width.
constexpr int kHorizScrollLeft = 100;

}  // namespace

// The client area: it shows the picture as last painted and hands the mouse
// to the window's handlers.
class SkinClientArea : public brv::FormClientArea<TSkinEditForm> {
 public:
  explicit SkinClientArea(TSkinEditForm* form) : FormClientArea(form, "SkinClientArea") {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Just copies the finished image. FormPaint draws into FScreen and then calls update(), so
    // uncovering the window costs no new rendering of the skin.
    p.drawImage(0, 0, form_->FScreen);
  }
  void resizeEvent(QResizeEvent*) override { form_->FormResize(this); }
};

namespace {

QAction* Item(QMenu* menu, const char* caption, bool enabled = true) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setEnabled(enabled);
  return a;
}

QAction* Tick(QMenu* menu, const char* caption, bool checked) {
  QAction* a = Item(menu, caption);
  a->setCheckable(true);
  a->setChecked(checked);
  return a;
}

QToolButton* SpeedButton(const char* caption, const char* hint = nullptr, bool toggle = false) {
  auto* b = new QToolButton;
  b->setText(QString::fromUtf8(caption));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  b->setCheckable(toggle);
  // Without focus of its own, a clicked button leaves the keyboard with the window, whose key
  // handler runs the bound commands.
  b->setFocusPolicy(Qt::NoFocus);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return b;
}

// A roll-up panel with one row of controls per entry of `rows`.
TDragPanel* RollUpPanel(QWidget* holder, const char* objectName, const char* title,
                        std::initializer_list<std::initializer_list<QWidget*>> rows) {
  auto* panel = new TDragPanel(holder);
  panel->setObjectName(objectName);
  panel->SetTitle(QString::fromUtf8(title));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(3, 4, 3, 4);
  column->setSpacing(2);
  for (const auto& row : rows) {
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    for (QWidget* w : row) {
      w->setParent(panel);
      line->addWidget(w);
    }
    column->addLayout(line);
  }
  // Comes after the rows are in place, because the height is taken from the contents.
  panel->FitHeightToContents();
  return panel;
}

// A label that runs a handler when clicked.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const char* caption, std::function<void()> onClick)
      : QLabel(QString::fromUtf8(caption)), onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Fires on a left release inside the label, so dragging off the label before letting go
    // cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

// Shows an undo list's state on its menu item.
UndoList::MenuCallback MenuItemOf(QAction* item) {
  // The callback holds the bare action pointer and must not run once the action is destroyed; the
  // window's destructor detaches it from both lists.
  return [item](const std::string& caption, bool enabled) {
    item->setText(QString::fromStdString(caption));
    item->setEnabled(enabled);
  };
}

}  // namespace

// ---- Construction ----

TSkinEditForm::TSkinEditForm(QWidget* owner) : QMainWindow(owner) {
  setObjectName("SkinEditForm");
  setWindowTitle("Model Skins");
  CurrentSkin = 0;
  FZoom = 1.0f;
  SkinToolState = tsIdle;
  SkinSelectionMode = smVertices;
  SkinCursorPoint = SkinLastPoint = SkinPoint{};
  // The menus and panels come first: the undo lists below take their menu items from BuildMenus,
  // and FormCreate takes its tool buttons from BuildPanels.
  BuildMenus();
  BuildPanels();
  FBitmap.SetPalette(Palette, 0);

  // The lists point at each other as partners. UpdateMenu is called once both have their item and
  // prefix, so the captions and enabled states are right before the first edit.
  SkinUndoList.partner = &SkinRedoList;
  SkinUndoList.menuItem = MenuItemOf(SkinUndoMenu);
  SkinUndoList.prefix = "Undo ";
  SkinRedoList.partner = &SkinUndoList;
  SkinRedoList.menuItem = MenuItemOf(SkinRedoMenu);
  SkinRedoList.prefix = "Redo ";
  SkinUndoList.UpdateMenu();
  SkinRedoList.UpdateMenu();

  setMinimumSize(230, 365);
  // The design height covers the client area alone, so the menu bar's height is added to it.
  resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
  FormCreate(this);
}

TSkinEditForm::~TSkinEditForm() {
  // The menu items die with the window. Clearing the callbacks first keeps a later change of a
  // list from reaching a destroyed item.
  SkinUndoList.menuItem = nullptr;
  SkinRedoList.menuItem = nullptr;
}

void TSkinEditForm::FormCreate(QObject*) {
  // Matches BuildPanels, where Select is the tool button that starts checked. The two have to
  // agree, since the cursor follows the checked state of the buttons.
  FCurrentToolButton = SelectBut;
  FPreviousToolButton = MoveBut;
}

void TSkinEditForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Connects an action to a member handler and passes the action as Sender. The inner lambda
  // outlives this function, so it copies the action and the handler instead of referring to them.
  auto on = [this](QAction* a, void (TSkinEditForm::*handler)(QObject*)) {
    connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
  };

  FileMenu = bar->addMenu("&File");
  ImportMenu = FileMenu->addMenu("&Import");
  SelectImage = Item(ImportMenu, "Skin Image...");
  SkinMeshfromASC = Item(ImportMenu, "Skin Mesh from ASC");
  ExportMenu = FileMenu->addMenu("&Export");
  ExportBMP = Item(ExportMenu, "Current Image to BMP...");
  ExportPCX = Item(ExportMenu, "Current Image to PCX...");
  SkinMeshtoASC = Item(ExportMenu, "Skin Mesh to ASC...");
  FileMenu->addSeparator();
  CloseSkinEdit = Item(FileMenu, "E&xit Skin Edit");

  EditMenu = bar->addMenu("&Edit");
  SkinUndoMenu = Item(EditMenu, "&Undo");
  SkinRedoMenu = Item(EditMenu, "&Redo", false);
  EditMenu->addSeparator();
  Copy = Item(EditMenu, "&Copy", false);
  Paste = Item(EditMenu, "&Paste", false);
  Copy->setVisible(false);
  Paste->setVisible(false);
  GetPositionfromModel = Item(EditMenu, "&Get Position from Model...");
  EditMenu->addSeparator();
  AddNewSkin = Item(EditMenu, "Add New S&kin...");
  DeleteCurrentSkin = Item(EditMenu, "&Delete Current Skin...");
  ClearCurrentSkin = Item(EditMenu, "&Clear Current Skin");
  ResizeSkin = Item(EditMenu, "Resize Skin...");
  EditMenu->addSeparator();
  SelectAll = Item(EditMenu, "Select &All");
  SelectNone = Item(EditMenu, "Select &None");
  SelectInverse = Item(EditMenu, "Select &Inverse");
  SelectConnected = Item(EditMenu, "Select &Connected");
  SelectTouching = Item(EditMenu, "Select &Touching");

  ViewMenu = bar->addMenu("&View");
  ShowSkinInformation = Item(ViewMenu, "&Show Skin Information...", false);
  ViewMenu->addSeparator();
  N3DEditpr1 = Item(ViewMenu, "3D Editor");
  SkinPainter = Item(ViewMenu, "Skin &Painter...");
  // The painter shows through the main window's item: this one is enabled
  // exactly when that one is.
  if (MainForm && MainForm->SkinPainter) {
    // Run once for the present state and again on each change of the main item. With this window
    // as the connection's context, Qt drops the connection when the window is destroyed.
    const auto follow = [this] { SkinPainter->setEnabled(MainForm->SkinPainter->isEnabled()); };
    follow();
    connect(MainForm->SkinPainter, &QAction::changed, this, follow);
  }

  OptionsMenu = bar->addMenu("&Options");
  Lines1 = OptionsMenu->addMenu("&Lines");
  DontDraw = Tick(Lines1, "&Don't Draw", false);
  NormalLines = Tick(Lines1, "&Normal Lines", true);
  Vertices1 = OptionsMenu->addMenu("&Vertices");
  VerticesNone = Tick(Vertices1, "&None", false);
  VerticesDots = Tick(Vertices1, "&Dots", false);
  VerticesTicks = Tick(Vertices1, "Vertices &Ticks", true);
  OptionsMenu->addSeparator();
  Sync3DSelection = Tick(OptionsMenu, "S&ync 3D Selection", false);
  OptionsMenu->addSeparator();
  ZoomIn = Item(OptionsMenu, "Zoom &In");
  ZoomOut = Item(OptionsMenu, "Zoom &Out");
  OptionsMenu->addSeparator();
  KeepWindowOnTop = Tick(OptionsMenu, "&Keep Window On Top", false);

  on(SelectImage, &TSkinEditForm::SelectImageClick);
  on(SkinMeshfromASC, &TSkinEditForm::SkinMeshfromASCClick);
  on(ExportBMP, &TSkinEditForm::ExportBMPClick);
  on(ExportPCX, &TSkinEditForm::ExportPCXClick);
  on(SkinMeshtoASC, &TSkinEditForm::SkinMeshtoASCClick);
  on(CloseSkinEdit, &TSkinEditForm::CloseSkinEditClick);
  on(SkinUndoMenu, &TSkinEditForm::SkinUndoMenuClick);
  on(SkinRedoMenu, &TSkinEditForm::SkinRedoMenuClick);
  on(GetPositionfromModel, &TSkinEditForm::GetPositionfromModelClick);
  on(AddNewSkin, &TSkinEditForm::AddNewSkinClick);
  on(DeleteCurrentSkin, &TSkinEditForm::DeleteCurrentSkinClick);
  on(ClearCurrentSkin, &TSkinEditForm::ClearCurrentSkinClick);
  on(ResizeSkin, &TSkinEditForm::ResizeSkinClick);
  on(SelectAll, &TSkinEditForm::SelectAllClick);
  on(SelectNone, &TSkinEditForm::SelectNoneClick);
  on(SelectInverse, &TSkinEditForm::SelectInverseClick);
  on(SelectConnected, &TSkinEditForm::SelectConnectedClick);
  on(SelectTouching, &TSkinEditForm::SelectTouchingClick);
  on(N3DEditpr1, &TSkinEditForm::N3DEditpr1Click);
  on(SkinPainter, &TSkinEditForm::SkinPainterClick);
  on(DontDraw, &TSkinEditForm::DontDrawClick);
  on(NormalLines, &TSkinEditForm::NormalLinesClick);
  on(VerticesNone, &TSkinEditForm::VerticesNoneClick);
  on(VerticesDots, &TSkinEditForm::VerticesDotsClick);
  on(VerticesTicks, &TSkinEditForm::VerticesTicksClick);
  on(Sync3DSelection, &TSkinEditForm::Sync3DSelectionClick);
  on(ZoomIn, &TSkinEditForm::ZoomInClick);
  on(ZoomOut, &TSkinEditForm::ZoomOutClick);
  on(KeepWindowOnTop, &TSkinEditForm::KeepWindowOnTopClick);
  // Runs each time the menu is about to open, so EditClick can act on the items before they are
  // seen.
  connect(EditMenu, &QMenu::aboutToShow, this, [this] { EditClick(EditMenu); });
}

void TSkinEditForm::BuildPanels() {
  FClient = new SkinClientArea(this);
  // The client widget fills the window below the menu bar. It has no layout: the side panel,
  // bottom panel, scroll bars and corner are its children and are placed by hand in FormResize.
  setCentralWidget(FClient);
  auto on = [this](QToolButton* b, void (TSkinEditForm::*handler)(QObject*)) {
    connect(b, &QToolButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
  };

  SidePanel = new QWidget(FClient);
  SidePanel->setObjectName("SidePanel");
  SidePanel->setAutoFillBackground(true);
  // A child without a cursor of its own shows its parent's, and UpdateCursor gives FClient the
  // tool's cursor. The panels and scroll bars set the arrow to stay out of that.
  SidePanel->setCursor(Qt::ArrowCursor);
  // The design width serves until the window is first shown; FormShow then sets PanelWidth.
  SidePanel->setFixedWidth(kHorizScrollLeft);
  auto* side = new QVBoxLayout(SidePanel);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  SkinEditPanel = new QWidget(SidePanel);
  SkinEditPanel->setObjectName("SkinEditPanel");
  auto* edit = new QVBoxLayout(SkinEditPanel);
  edit->setContentsMargins(0, 0, 0, 0);
  SkinHolderPanel = new QWidget(SkinEditPanel);
  SkinHolderPanel->setObjectName("SkinHolderPanel");
  edit->addWidget(SkinHolderPanel);
  side->addWidget(SkinEditPanel, 1);

  SelectBut = SpeedButton("Select", "Select Vertex (F5)", true);
  XBut = SpeedButton("X", nullptr, true);
  YBut = SpeedButton("Y", nullptr, true);
  MoveBut = SpeedButton("Move", "Move Selected Vertices (F6)", true);
  RotateBut = SpeedButton("Rotate", "Rotate selected Vertices (F7)", true);
  ScaleBut = SpeedButton("Scale", "Scale Selected Vertices (F8)", true);
  // These toggles are not auto-exclusive, so X and Y can both be down beside the active tool. Both
  // axes start enabled.
  SelectBut->setChecked(true);
  XBut->setChecked(true);
  YBut->setChecked(true);
  StandardModifyPanel = RollUpPanel(SkinHolderPanel, "StandardModifyPanel", "Standard",
                                    {{SelectBut}, {XBut, YBut}, {MoveBut}, {RotateBut}, {ScaleBut}});
  MirrorBut = SpeedButton("Mirror", "Mirror Selection along Selected Axes");
  WeldVerticesBut = SpeedButton(" Weld Verts");
  DetachBut = SpeedButton("Detach");
  DetachBut->setEnabled(false);
  DeleteSelectedBut = SpeedButton("Delete Sel.");
  ModifySkinPanel = RollUpPanel(SkinHolderPanel, "ModifySkinPanel", "Modify",
                                {{MirrorBut}, {WeldVerticesBut}, {DetachBut}, {DeleteSelectedBut}});

  Panel1 = new QWidget(SidePanel);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(kZoomPanelHeight);
  auto* zoom = new QGridLayout(Panel1);
  zoom->setContentsMargins(3, 3, 3, 3);
  zoom->setSpacing(2);
  ZoomInBut = SpeedButton("Zoom In");
  ZoomOutBut = SpeedButton("Zoom Out");
  PrevBut = SpeedButton("<", "Prev Skin");
  NextBut = SpeedButton(">", "Next Skin");
  SkinLabel = new QLabel("0");
  SkinLabel->setAlignment(Qt::AlignCenter);
  SkinLabel->setToolTip("Current Frame");
  SkinLabel->setStyleSheet("color: #800000; font-weight: bold;");
  zoom->addWidget(ZoomInBut, 0, 0, 1, 3);
  zoom->addWidget(ZoomOutBut, 1, 0, 1, 3);
  zoom->addWidget(PrevBut, 2, 0);
  zoom->addWidget(SkinLabel, 2, 1);
  zoom->addWidget(NextBut, 2, 2);
  side->addWidget(Panel1);

  VertScroll = new QScrollBar(Qt::Vertical, FClient);
  VertScroll->setObjectName("VertScroll");
  VertScroll->setPageStep(50);
  HorizScroll = new QScrollBar(Qt::Horizontal, FClient);
  HorizScroll->setObjectName("HorizScroll");
  HorizScroll->setPageStep(50);
  HorizScroll->setRange(0, 700);
  for (QScrollBar* s : {VertScroll, HorizScroll}) {
    s->setFocusPolicy(Qt::NoFocus);
    s->setCursor(Qt::ArrowCursor);
  }
  VertScroll->setFixedWidth(kScrollBarSize);
  HorizScroll->setFixedHeight(kScrollBarSize);
  CornerPanel = new QWidget(FClient);
  CornerPanel->setObjectName("CornerPanel");
  CornerPanel->setAutoFillBackground(true);
  CornerPanel->setFixedSize(kScrollBarSize, kScrollBarSize);

  BottomPanel = new QWidget(FClient);
  BottomPanel->setObjectName("BottomPanel");
  BottomPanel->setAutoFillBackground(true);
  BottomPanel->setCursor(Qt::ArrowCursor);
  BottomPanel->setFixedHeight(kBottomPanelHeight);
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(4, 2, 4, 2);
  bottom->setSpacing(4);
  ModeLabel = new QLabel("Select Mode:");
  SelectVertexBut = SpeedButton("Vertex", "Set selection mode to Vertices (V)", true);
  SelectFaceBut = SpeedButton("Face", "Set selection mode to Faces (F)", true);
  ActiveAreaBut = SpeedButton("Active Area", nullptr, true);
  for (QToolButton* b : {SelectVertexBut, SelectFaceBut, ActiveAreaBut}) {
    // Qt applies auto-exclusion among buttons with the same parent. These three share BottomPanel
    // once its layout takes them, so pressing Vertex releases Face and the reverse.
    b->setAutoExclusive(true);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  SelectVertexBut->setChecked(true);
  ActiveAreaBut->setEnabled(false);
  ActiveAreaBut->hide();
  Label2 = new QLabel;
  Label2->setMinimumWidth(60);
  Panel2 = new QWidget;
  Panel2->setObjectName("Panel2");
  auto* space = new QHBoxLayout(Panel2);
  space->setContentsMargins(0, 0, 0, 0);
  // The lambda captures `this` and reads Label1 when clicked, by which time the member has been
  // assigned.
  Label1 = new ClickLabel("Unused Space:", [this] { SpaceLabelClick(Label1); });
  SpaceLabel = new ClickLabel("", [this] { SpaceLabelClick(SpaceLabel); });
  SpaceLabel->setMinimumWidth(40);
  space->addWidget(Label1);
  space->addWidget(SpaceLabel);
  // The list type is spelled out because the entries are pointers to different widget classes,
  // from which the loop could not deduce a common type.
  for (QWidget* w : std::initializer_list<QWidget*>{ModeLabel, SelectVertexBut, SelectFaceBut, ActiveAreaBut, Label2})
    bottom->addWidget(w);
  bottom->addStretch(1);
  bottom->addWidget(Panel2);

  for (QToolButton* b : {SelectBut, MoveBut, RotateBut, ScaleBut}) on(b, &TSkinEditForm::ToolButClick);
  on(MirrorBut, &TSkinEditForm::MirrorButClick);
  on(WeldVerticesBut, &TSkinEditForm::WeldVerticesButClick);
  on(DetachBut, &TSkinEditForm::DetachButClick);
  on(DeleteSelectedBut, &TSkinEditForm::DeleteSelectedButClick);
  on(ZoomInBut, &TSkinEditForm::ZoomInButClick);
  on(ZoomOutBut, &TSkinEditForm::ZoomOutButClick);
  on(PrevBut, &TSkinEditForm::PrevButClick);
  on(NextBut, &TSkinEditForm::NextButClick);
  on(SelectVertexBut, &TSkinEditForm::SelectVertexButClick);
  on(SelectFaceBut, &TSkinEditForm::SelectFaceButClick);
  // valueChanged also fires when code moves a bar, so code that must not repaint has to block the
  // bar's signals, as UpdateScrollBars does.
  connect(HorizScroll, &QScrollBar::valueChanged, this, [this] { HorizScrollChange(HorizScroll); });
  connect(VertScroll, &QScrollBar::valueChanged, this, [this] { VertScrollChange(VertScroll); });
}

// ---- Showing, messages and keys ----

void TSkinEditForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored. Those need no reload, so FormShow runs just for a show made by the program.
  if (!e->spontaneous()) FormShow(this);
}

void TSkinEditForm::FormShow(QObject*) {
  // The palette and the skin are taken afresh at each show. The panel width has to be set before
  // FormResize, which places the scroll bars from it and finishes by painting.
  FBitmap.SetPalette(Palette, 0);
  LoadSkinImage();
  SidePanel->setFixedWidth(PanelWidth);
  FormResize(this);
}

bool TSkinEditForm::event(QEvent* e) {
  // The program's own messages are tried first, and one handled there does not reach Qt's
  // processing.
  if (WndProc(e)) return true;
  // A key bound with Alt goes on to the key handler rather than opening the
  // menu of its letter.
  if (e->type() == QEvent::ShortcutOverride && MainForm &&
      brv::KeyBoundWithAlt(*MainForm, "Skin", *static_cast<QKeyEvent*>(e))) {
    // Accepting a ShortcutOverride tells Qt to deliver the key as an ordinary key press instead of
    // matching it against shortcuts, so it arrives in keyPressEvent.
    e->accept();
    return true;
  }
  return QMainWindow::event(e);
}

bool TSkinEditForm::WndProc(QEvent* message) {
  // Switched on as an int because the program's message numbers are not enumerators of
  // QEvent::Type.
  switch (static_cast<int>(message->type())) {
    case brv::UM_SKINSCHANGED:
      LoadSkinImage();
      return true;
    case brv::UM_REDRAW:
      FormPaint(this);
      return true;
    default:
      return false;
  }
}

void TSkinEditForm::keyPressEvent(QKeyEvent* e) {
  brv::KeyPress k = brv::KeyPressFromEvent(*e);
  // A key code of 0 means there is nothing to look up, so neither the cursor nor the bindings are
  // touched.
  if (k.key == 0) return;
  FormKeyDown(this, k.key, brv::ShiftStateOf(k));
}

void TSkinEditForm::FormKeyDown(QObject*, uint16_t& Key, const brv::ShiftState& Shift) {
  // Comes before the dispatch so that a modifier pressed alone changes the cursor too: Alt with
  // the Select tool gives the minus cursor even if no command is bound to it.
  UpdateCursor(Shift);
  if (MainForm) brv::Settings().DispatchKey(*MainForm, "Skin", Key, Shift.ctrl, Shift.alt, Shift.shift);
}

void TSkinEditForm::UpdateCursor(const brv::ShiftState& Shift) {
  int id = brv::ARROWNORM;
  if (MoveBut->isChecked())
    id = brv::ARROWMOVE;
  else if (RotateBut->isChecked())
    id = brv::ARROWROTATE;
  else if (ScaleBut->isChecked())
    id = brv::ARROWSCALE;
  else if (SelectBut->isChecked() && Shift.alt)
    id = brv::ARROWMINUS;
  // FCursorId remembers the cursor in place, so repeated key events with the same outcome do not
  // set it again.
  if (id == FCursorId) return;
  FCursorId = id;
  FClient->setCursor(brv::ScreenCursor(id));
}

// ---- Layout ----

int TSkinEditForm::ClientWidth() const { return FClient->width(); }

int TSkinEditForm::ClientHeight() const { return FClient->height(); }

int TSkinEditForm::VisibleWidth() const {
  // isHidden() reports the bar's own state, whereas isVisible() would also be false while the
  // window itself is not shown, giving a wrong width during setup. For a client 528 wide, a panel
  // of 100 and a bar of 16 leave 412.
  return ClientWidth() - SidePanel->width() - (VertScroll->isHidden() ? 0 : VertScroll->width());
}

int TSkinEditForm::VisibleHeight() const {
  return ClientHeight() - BottomPanel->height() - (HorizScroll->isHidden() ? 0 : HorizScroll->height());
}

void TSkinEditForm::FormResize(QObject*) {
  const int w = ClientWidth(), h = ClientHeight();
  // FScreen matches the client area in size, including what lies under the panels, and is remade
  // only when that size changes. A new image starts in the window's face colour instead of
  // undefined pixels.
  if (FScreen.size() != FClient->size()) {
    FScreen = QImage(FClient->size(), QImage::Format_RGB32);
    FScreen.fill(palette().color(QPalette::Button));
  }
  BottomPanel->setGeometry(0, h - BottomPanel->height(), w, BottomPanel->height());
  SidePanel->setGeometry(0, 0, SidePanel->width(), std::max(0, h - BottomPanel->height()));
  // 47 is the bottom panel's 31 plus the horizontal bar's 16, so the bar ends where the corner
  // panel begins: at 362 for a client 409 high. Change it together with those two constants.
  VertScroll->setGeometry(w - kScrollBarSize, 0, kScrollBarSize, std::max(0, h - 47));
  HorizScroll->setGeometry(kHorizScrollLeft, h - BottomPanel->height() - kScrollBarSize,
                           std::max(0, w - SidePanel->width() - kScrollBarSize), kScrollBarSize);
  CornerPanel->move(VertScroll->x(), HorizScroll->y());
  // Has to come before painting, since the bars' visibility and values decide which part of the
  // skin is drawn.
  UpdateScrollBars();
  FormPaint(this);
}

void TSkinEditForm::UpdateScrollBars() {
  const float zoomedW = float(MainModel.header.skinwidth) * FZoom;
  const float zoomedH = float(MainModel.header.skinheight) * FZoom;
  // Twice, so that one bar appearing can bring in the other.
  for (int pass = 0; pass < 2; ++pass) {
    // A bar shows unless the free space exceeds the zoomed skin. Take 428 x 378 free and a picture
    // of 420 x 500: the first pass shows just the vertical bar, which cuts the width to 412, and
    // the second pass then shows the horizontal one.
    HorizScroll->setVisible(!(float(VisibleWidth()) > zoomedW));
    VertScroll->setVisible(!(float(VisibleHeight()) > zoomedH));
  }
  // Keeps the range and value changes below from running the scroll handlers, which would paint
  // with the bars half updated. The blockers lift when the function returns.
  const QSignalBlocker quietH(HorizScroll), quietV(VertScroll);
  auto fit = [](QScrollBar* bar, float extent, int page) {
    // A hidden bar is put back to 0 because FormPaint and SkinPointAt read its value whether or
    // not it shows.
    if (bar->isHidden()) {
      bar->setValue(0);
      return;
    }
    // The thumb keeps its relative place.
    const double f = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    const int m = int(extent);
    // The fraction above is taken before this call, which may clamp the value to the new range. A
    // value of 350 out of 700 gives 0.5, and with a new extent of 1000 the bar moves to 500.
    bar->setRange(0, m);
    bar->setValue(int(m * f));
    bar->setPageStep(std::max(page, 1));
  };
  // The added 20 and 31 are screen pixels, so the margin past the picture's edge stays the same at
  // every zoom.
  fit(HorizScroll, zoomedW + 20, VisibleWidth());
  fit(VertScroll, zoomedH + 31, VisibleHeight());
  CornerPanel->setVisible(!HorizScroll->isHidden() || !VertScroll->isHidden());
}

void TSkinEditForm::HorizScrollChange(QObject*) {
  // The range set by UpdateScrollBars reaches further than this limit. For a skin 512 wide at zoom
  // 2 in a client of 528, the limit is 1024 - 528 + 120 = 616 and a value of 700 is pulled back to
  // it.
  const float limit = float(MainModel.header.skinwidth) * FZoom - float(ClientWidth()) + 120;
  if (float(HorizScroll->value()) > limit) {
    // Without the blocker, setValue would enter this handler again and paint twice.
    const QSignalBlocker quiet(HorizScroll);
    HorizScroll->setValue(int(limit));
  }
  FormPaint(this);
}

void TSkinEditForm::VertScrollChange(QObject*) {
  // The range runs to the zoomed height plus 31, so its last few positions are pulled back here: a
  // skin 256 high at zoom 1 stops at 276, not 287.
  const float limit = float(MainModel.header.skinheight) * FZoom + 20;
  if (float(VertScroll->value()) > limit) {
    const QSignalBlocker quiet(VertScroll);
    VertScroll->setValue(int(limit));
  }
  FormPaint(this);
}

SkinPoint TSkinEditForm::SkinPointAt(int X, int Y) const {
  SkinPoint p;
  // Reverses the placement done by FormPaint: client position plus scroll, less the side panel,
  // divided by the zoom. X = 150 with a scroll of 50, a panel of 100 and zoom 2 gives s = 50. The
  // result is not limited to the skin, so it can be negative or lie past its edge.
  p.s = float((double(X) + HorizScroll->value() - PanelWidth) / FZoom);
  p.t = float((double(Y) + VertScroll->value()) / FZoom);
  return p;
}

// ---- The skin and the picture ----

void TSkinEditForm::ClearPictureArea() {
  // FScreen is null until FormResize has given it a size, and a painter cannot be opened on a null
  // image.
  if (FScreen.isNull()) return;
  QPainter p(&FScreen);
  p.fillRect(QRect(kHorizScrollLeft, 0, FScreen.width() - kHorizScrollLeft, FScreen.height()),
             palette().color(QPalette::Button));
  FClient->update();
}

void TSkinEditForm::ShowCurrentSkinLabel() {
  SkinLabel->setText(MainModel.header.num_skins > 0 ? QString::number(CurrentSkin) : QString("-"));
}

// Refreshes the bitmap from the model's current skin and returns false when there is no usable
// skin or bitmap. FormPaint calls it each time, so the lines drawn into the bitmap are wiped by
// the next copy and do not get into the model's own pixels.
bool TSkinEditForm::CopySkinToBitmap() {
  const ModelHeader& h = MainModel.header;
  if (h.num_skins <= 0 || CurrentSkin < 0 || CurrentSkin >= std::min(h.num_skins, kMaxSkins) ||
      !MainModel.skins[CurrentSkin])
    return false;
  if (FBitmap.width != h.skinwidth || FBitmap.height != h.skinheight) FBitmap.SetSize(h.skinwidth, h.skinheight);
  if (!FBitmap.bits) return false;
  const uint8_t* skin = MainModel.skins[CurrentSkin];
  // Goes through PixelAddress row by row, so the copy does not depend on how the bitmap orders or
  // pads its rows.
  for (int32_t r = 0; r < h.skinheight; ++r)
    std::memcpy(FBitmap.PixelAddress(0, r), skin + size_t(r) * size_t(h.skinwidth), size_t(h.skinwidth));
  return true;
}

void TSkinEditForm::LoadSkinImage() {
  if (MainModel.empty) return;
  ClearPictureArea();
  FBitmap.SetSize(MainModel.header.skinwidth, MainModel.header.skinheight);
  if (MainModel.header.num_skins > 0) {
    ShowCurrentSkinLabel();
    DeleteCurrentSkin->setEnabled(true);
    // Adding stops at kMaxSkins, the same limit at which InsertSkinCopy refuses to insert.
    AddNewSkin->setEnabled(MainModel.header.num_skins < kMaxSkins);
    if (CopySkinToBitmap()) UpdateScrollBars();
  } else {
    ShowCurrentSkinLabel();
    DeleteCurrentSkin->setEnabled(false);
  }
}

void TSkinEditForm::FormPaint(QObject*) {
  // The layers go down in order: skin, wireframe, selected faces, vertices, selection box. They
  // are drawn in skin pixels and enlarged together at the end, so the lines grow thicker with the
  // zoom.
  if (!CopySkinToBitmap()) return;
  const TCompleteModel& m = MainModel;
  const int32_t nst = m.skin_verts ? std::max(m.header.num_st, 0) : 0;
  const bool faces = SkinSelectionMode == smFaces;
  // The corners are all checked before the first line is drawn, so a triangle with an index out of
  // range leaves nothing behind. Coordinates are cut to whole skin pixels.
  auto lines = [&](int32_t tri, uint8_t colour) {
    int32_t x[3], y[3];
    for (int c = 0; c < 3; ++c) {
      const int st = m.tris[tri].st[c];
      if (st < 0 || st >= nst) return;
      x[c] = int32_t(m.skin_verts[st].s);
      y[c] = int32_t(m.skin_verts[st].t);
    }
    FBitmap.DrawLine(x[0], y[0], x[1], y[1], colour);
    FBitmap.DrawLine(x[1], y[1], x[2], y[2], colour);
    FBitmap.DrawLine(x[2], y[2], x[0], y[0], colour);
  };
  const int32_t nt = m.tris ? std::max(m.header.num_tris, 0) : 0;
  // Selected faces last, over the others, whatever the Lines option says.
  for (int32_t t = 0; t < nt; ++t)
    if (!(faces && m.tris[t].skin_selected) && NormalLines->isChecked()) lines(t, DrawColors.SkinWireframe);
  for (int32_t t = 0; t < nt; ++t)
    if (faces && m.tris[t].skin_selected) lines(t, DrawColors.SelectedSkinWireframe);
  for (int32_t i = 0; i < nst; ++i) {
    const SkinVertex& v = m.skin_verts[i];
    // In face mode the vertex selection is not shown: the vertices take the plain colour even
    // where their flags are still set.
    const uint8_t colour =
        v.selected && !faces ? DrawColors.SelectedSkinVertex : DrawColors.SkinVertex;
    const int32_t s = int32_t(v.s), t = int32_t(v.t);
    if (VerticesTicks->isChecked()) {
      FBitmap.SetPixel(s, t, colour);
      // The tick is a cross of five pixels. The offset is applied before the cut to whole pixels,
      // so s = 10.6 gives 9, 10 and 11, while s = 0.5 gives 0 for both the left arm and the
      // centre.
      FBitmap.SetPixel(int32_t(v.s - 1), t, colour);
      FBitmap.SetPixel(int32_t(v.s + 1), t, colour);
      FBitmap.SetPixel(s, int32_t(v.t - 1), colour);
      FBitmap.SetPixel(s, int32_t(v.t + 1), colour);
    } else if (VerticesDots->isChecked()) {
      FBitmap.SetPixel(s, t, colour);
    }
  }
  if (SkinToolState == tsBoxSelect || SkinToolState == tsBoxDeselect)
    FBitmap.DrawRect(int32_t(DownPoint.x), int32_t(DownPoint.y), int32_t(SkinCursorPoint.s),
                     int32_t(SkinCursorPoint.t), DrawColors.SelectBox);

  const int32_t skinW = m.header.skinwidth, skinH = m.header.skinheight;
  const int vw = VisibleWidth(), vh = VisibleHeight();
  // Scroll values are in screen pixels and the source rectangle is in skin pixels: a value of 100
  // at zoom 2 starts at column 50.
  int32_t sx = int32_t(HorizScroll->value() / FZoom);
  int32_t sy = int32_t(VertScroll->value() / FZoom);
  // The bar's width is included along with the visible width, and the extra 1 covers a skin pixel
  // cut by the right edge. With 412 visible, a bar of 16 and zoom 2 this is 428 / 2 + 1 = 215.
  int32_t sw = int32_t((VertScroll->width() + vw) / FZoom + 1);
  int32_t sh = int32_t((HorizScroll->height() + vh) / FZoom + 1);
  sx = std::max(sx, 0);
  sy = std::max(sy, 0);
  // The origin is brought inside the skin before the size is trimmed, because the trimming uses
  // it. With a skin 256 wide, sx = 100 and sw = 215, the width becomes 156.
  if (sx >= skinW) sx = skinW - 1;
  if (sy >= skinH) sy = skinH - 1;
  if (sx + sw > skinW) sw = skinW - sx;
  if (sy + sh > skinH) sh = skinH - sy;
  // The destination is the source at the zoom, so that every skin pixel
  // shows where the mouse finds it; the window clips what lies beyond.
  const int dw = int(sw * FZoom), dh = int(sh * FZoom);
  // sy counts rows from the top, while the drawing call takes the source row from the bottom: with
  // skinH = 200, sy = 20 and sh = 50 it is 130. The label shows these same source coordinates.
  Label2->setText(QString::number(sx) + "  " + QString::number(skinH - sh - sy));
  if (FScreen.isNull()) return;
  QPainter p(&FScreen);
  // What the picture leaves free shows the window's face, not an older picture.
  const int left = SidePanel->width();
  p.fillRect(QRect(left, 0, ClientWidth() - left, ClientHeight() - BottomPanel->height()),
             palette().color(QPalette::Button));
  brv::StretchDrawDib(p, FBitmap, left, 0, dw, dh, sx, skinH - sh - sy, sw, sh);
  // Schedules a paint of the client widget, which copies the finished FScreen to the window.
  FClient->update();
}

// ---- Zoom and display options ----

void TSkinEditForm::ZoomInButClick(QObject*) {
  // One step multiplies by 1.1, so two steps from 1 give 1.21, and Zoom Out divides by the same
  // factor. The scroll bars must be refitted before painting, as FormPaint turns their values into
  // skin pixels with the new zoom.
  FZoom = FZoom * 1.1f;
  UpdateScrollBars();
  FormPaint(this);
}

void TSkinEditForm::ZoomOutButClick(QObject*) {
  FZoom = float(FZoom * (1 / 1.1));
  UpdateScrollBars();
  FormPaint(this);
}

// Goes through the button's click so that the menu, the button and its signal share one handler.
void TSkinEditForm::ZoomInClick(QObject*) { ZoomInBut->click(); }

void TSkinEditForm::ZoomOutClick(QObject*) { ZoomOutBut->click(); }

void TSkinEditForm::DontDrawClick(QObject*) {
  // Triggering a checkable action has already flipped its tick, so choosing the ticked item again
  // would clear it. Setting both ticks outright keeps exactly one of the pair on; the vertex
  // options below do the same for their three.
  DontDraw->setChecked(true);
  NormalLines->setChecked(false);
  FormPaint(this);
}

void TSkinEditForm::NormalLinesClick(QObject*) {
  NormalLines->setChecked(true);
  DontDraw->setChecked(false);
  FormPaint(this);
}

void TSkinEditForm::VerticesNoneClick(QObject*) {
  VerticesNone->setChecked(true);
  VerticesDots->setChecked(false);
  VerticesTicks->setChecked(false);
  FormPaint(this);
}

void TSkinEditForm::VerticesDotsClick(QObject*) {
  VerticesDots->setChecked(true);
  VerticesNone->setChecked(false);
  VerticesTicks->setChecked(false);
  FormPaint(this);
}

void TSkinEditForm::VerticesTicksClick(QObject*) {
  VerticesTicks->setChecked(true);
  VerticesNone->setChecked(false);
  VerticesDots->setChecked(false);
  FormPaint(this);
}

void TSkinEditForm::KeepWindowOnTopClick(QObject*) {
  // The menu item ticks itself; the window follows its state. A change of
  // window flags hides the window, so a shown one is shown again.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, KeepWindowOnTop->isChecked());
  if (shown) show();
}

// Hides the window rather than destroying it, so the zoom, the options and the undo links survive.
// Showing it again runs FormShow, which reloads the skin.
void TSkinEditForm::CloseSkinEditClick(QObject*) { hide(); }

void TSkinEditForm::N3DEditpr1Click(QObject*) {
  if (!MainForm) return;
  MainForm->show();
  MainForm->raise();
  MainForm->activateWindow();
}

// The painter is shown as the main window's item shows it.
void TSkinEditForm::SkinPainterClick(QObject*) {
  if (MainForm) MainForm->SkinPainterClick(this);
}

// False without a main window, so RefreshTextured3DView then does nothing.
bool TSkinEditForm::TexturedIn3D() const { return MainForm && MainForm->TextureMapped3D->isChecked(); }

void TSkinEditForm::RedrawMain3DView() {
  if (MainForm) MainForm->Repaint3DView();
}

void TSkinEditForm::RefreshTextured3DView() {
  // A 3D view without textures does not show the skin, so its redraw is skipped. RedrawMain3DView
  // is the unconditional form.
  if (TexturedIn3D()) RedrawMain3DView();
}
