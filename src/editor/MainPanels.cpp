// The main window's menu bar, side panel and bottom panel. Items and buttons
// whose commands are not part of the window yet are present but disabled.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/DragPanel.h"
#include "editor/Main.h"
#include "editor/UpDownEdit.h"
#include "platform/Timer.h"
#include "editor/ViewArea.h"

namespace {

// Everything in BottomPanel has to fit in this fixed height. The layout there spends 2 on the
// bottom margin and 2 + 2 on the gaps between its three items, which leaves 70 - 6 = 64 pixels for
// the scroll bar and both rows. A further row or a larger font needs a larger number here.
constexpr int kBottomPanelHeight = 70;

// An item is disabled unless the caller passes true, and a disabled action emits no triggered
// signal even when a handler is connected. The menu owns the action, so the pointers kept in the
// window's members must not be deleted separately.
QAction* Item(QMenu* menu, const char* caption, bool enabled = false) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setEnabled(enabled);
  return a;
}

// A tick item is enabled from the start. Qt flips its check mark before it emits triggered, so a
// handler that reads isChecked() sees the new state. The setChecked call here emits no triggered,
// so no click handler runs for the starting value.
QAction* Tick(QMenu* menu, const char* caption, bool checked) {
  QAction* a = Item(menu, caption, true);
  a->setCheckable(true);
  a->setChecked(checked);
  return a;
}

// The two flags are easy to mix up: the first enables the button, the second makes it stay down
// when clicked. Without a focus policy of NoFocus a click would take the keyboard focus,
// ActiveControl() would return the button, and FormKeyDown would ignore the keys that follow.
QToolButton* Button(QWidget* parent, const char* caption, const char* hint = nullptr,
                    bool enabled = false, bool toggle = false) {
  auto* b = new QToolButton(parent);
  b->setText(QString::fromUtf8(caption));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  b->setEnabled(enabled);
  b->setCheckable(toggle);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QLabel* Label(QWidget* parent, const char* caption) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  return l;
}

}  // namespace

// Creates the actions menu by menu, then connects handlers to some of them, and only then calls
// the three Build...Commands methods. An "&" in a caption marks the letter that opens the item
// from the keyboard; it should be unique within its menu.
void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  FileMenu = bar->addMenu("&File");
  New = Item(FileMenu, "&New");
  Open = Item(FileMenu, "&Open...");
  Save = Item(FileMenu, "&Save");
  SaveAs = Item(FileMenu, "Save &As...");
  Merge = Item(FileMenu, "&Merge...");
  FileMenu->addSeparator();
  QMenu* import = FileMenu->addMenu("&Import");
  ImportAppendVerts = Item(import, "Import Append &Verts...");
  ImportAppendFrames = Item(import, "Import Append &Frames...");
  FrameNamesfromText = Item(import, "Frame &Names from Text...");
  QMenu* exportMenu = FileMenu->addMenu("&Export");
  ExporttoMD2 = Item(exportMenu, "Export to &MD2...");
  ExporttoMDL = Item(exportMenu, "Export to MD&L...");
  ExportFrametoASC = Item(exportMenu, "Export &Frame to ASC...");
  ExportModeltoASC = Item(exportMenu, "Export M&odel to ASC...");
  ExportFrameto3DS = Item(exportMenu, "Export F&rame to 3DS...");
  ExportModelto3DS = Item(exportMenu, "Export Mo&del to 3DS...");
  FileMenu->addSeparator();
  ChooseReferenceModel = Item(FileMenu, "Choose &Reference Model...");
  ClearReferenceModel = Item(FileMenu, "C&lear Reference Model");
  ShowReferenceModel = Item(FileMenu, "S&how Reference Model");
  // Made with Item and then set checkable, because Tick would also enable it.
  ShowReferenceModel->setCheckable(true);
  // The only separator kept in a member, so that other code can reach it together with the five
  // numbered items below it.
  MRUBreak = FileMenu->addSeparator();
  MRUItem1 = Item(FileMenu, "&1");
  MRUItem2 = Item(FileMenu, "&2");
  MRUItem3 = Item(FileMenu, "&3");
  MRUItem4 = Item(FileMenu, "&4");
  MRUItem5 = Item(FileMenu, "&5");
  FileMenu->addSeparator();
  Exit = Item(FileMenu, "E&xit", true);

  EditMenu = bar->addMenu("&Edit");
  UndoMenuItem = Item(EditMenu, "Undo ");
  RedoMenuItem = Item(EditMenu, "Redo ");
  EditMenu->addSeparator();
  CopySelected = Item(EditMenu, "&Copy Selected");
  PasteSelected = Item(EditMenu, "&Paste");
  PasteSelectedtoRange = Item(EditMenu, "Paste to Rang&e");
  EditMenu->addSeparator();
  SelectAll = Item(EditMenu, "Select &All");
  SelectNone = Item(EditMenu, "Select &None");
  SelectInverse = Item(EditMenu, "Select &Inverse");
  SelectConnected = Item(EditMenu, "Select C&onnected");
  SelectTouching = Item(EditMenu, "Select &Touching");
  EditMenu->addSeparator();
  ChangeFrameName = Item(EditMenu, "C&hange Frame Name...", true);
  GotoFrame = Item(EditMenu, "&Goto Frame...", true);
  AddNewFrame = Item(EditMenu, "A&dd New Frame...", true);
  DeleteCurrentFrame = Item(EditMenu, "Delete Current &Frame...", true);
  DeleteFrames = Item(EditMenu, "Delete Frames...", true);
  MoveFrames = Item(EditMenu, "&Move Frames...", true);

  ViewMenu = bar->addMenu("&View");
  EditSkins = Item(ViewMenu, "&Skins...");
  SkinPainter = Item(ViewMenu, "Skin &Painter...");
  ModelProperties = Item(ViewMenu, "&Model Properties...");

  OptionsMenu = bar->addMenu("&Options");
  VertTicks = Tick(OptionsMenu, "&Vertices Ticks", false);
  ShowOrigin = Tick(OptionsMenu, "Show &Origin", false);
  ShowGrid = Tick(OptionsMenu, "Show &Grid", false);
  GroundPlanePosition = Item(OptionsMenu, "Ground &Plane Position...", true);
  QMenu* normals = OptionsMenu->addMenu("&Show Normals");
  // These three are separate checkable actions and this method puts them in no action group. A
  // click by itself changes only the clicked tick, so clearing the other two takes code outside
  // this method.
  NoneNorm = Tick(normals, "&None", false);
  SelectedFacesNorm = Tick(normals, "&Selected Faces", false);
  AllNorm = Tick(normals, "&All", false);
  QMenu* view2d = OptionsMenu->addMenu("&2D View");
  Draw2DBackfaces = Tick(view2d, "&Draw Backfaces", true);
  view2d->addSeparator();
  PlayCameraXY = Tick(view2d, "Play Camera &XY", false);
  PlayCameraZY = Tick(view2d, "Play Camera &ZY", false);
  PlayCameraXZ = Tick(view2d, "Play Camera X&Z", false);
  QMenu* view3d = OptionsMenu->addMenu("&3D View");
  // Of the five drawing modes only this one starts ticked. As with the normals, no group is made
  // here that would untick one mode when another is chosen. The tick is just the menu's display,
  // so the state that the views draw from has to start with the same mode.
  Wireframe3D = Tick(view3d, "&Wireframe", true);
  FlatShaded3D = Tick(view3d, "&Flat Shaded", false);
  GouradShaded3D = Tick(view3d, "Gourad Shaded", false);
  TextureMapped3D = Tick(view3d, "&Texture Mapped", false);
  TextureGourad3D = Tick(view3d, "Texture + Gourad", false);
  view3d->addSeparator();
  Draw3DBackfaces = Tick(view3d, "&Draw Backfaces", false);
  SyncSkinSelection = Tick(OptionsMenu, "Sync S&kin Selection", false);
  OptionsMenu->addSeparator();
  IncreaseGridSize = Item(OptionsMenu, "&Increase Grid Size", true);
  DecreaseGridSize = Item(OptionsMenu, "&Decrease Grid Size", true);
  ZoomIn = Item(OptionsMenu, "Zoom I&n", true);
  ZoomOut = Item(OptionsMenu, "Zoom Ou&t", true);
  OptionsMenu->addSeparator();
  Configure = Item(OptionsMenu, "&Configure...");

  ToolsMenu = bar->addMenu("&Tools");
  NumericTypeIn = Item(ToolsMenu, "&Numeric Type In...");
  GenerateHeaderFile = Item(ToolsMenu, "Generate &Header File...");
  SaveCameraAnimation1 = Item(ToolsMenu, "Save Camera Animation...", true);
  MemoWindow = Item(ToolsMenu, "&Memo Window");
  OutputBoundingBox = Item(ToolsMenu, "Output &Bounding Box");

  HelpMenu = bar->addMenu("&Help");
  Contents = Item(HelpMenu, "&Contents");
  KeywordSearch = Item(HelpMenu, "&Keyword Search");
  HelpMenu->addSeparator();
  OpenBravikWebPage1 = Item(HelpMenu, "Open Bravik &Web Page");
  EMailAuthor1 = Item(HelpMenu, "&EMail Author");
  HelpMenu->addSeparator();
  About = Item(HelpMenu, "&About...");

  // Connects an action to a handler of the old sender style: the action itself is passed as the
  // argument, and the checked flag of triggered is dropped. The action and the handler are
  // captured by value because they are parameters of this lambda and are gone once it returns.
  // With the window as context object, the connection ends when the window is destroyed.
  auto on = [this](QAction* a, void (TMainForm::*handler)(QObject*)) {
    connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
  };
  on(Exit, &TMainForm::ExitClick);
  // Undo and Redo are connected although they were created disabled; their handlers can run from
  // the menu only after the actions are enabled.
  on(UndoMenuItem, &TMainForm::UndoMenuItemClick);
  on(RedoMenuItem, &TMainForm::RedoMenuItemClick);
  on(VertTicks, &TMainForm::VertTicksClick);
  on(ShowOrigin, &TMainForm::ShowOriginClick);
  on(ShowGrid, &TMainForm::ShowGridClick);
  on(GroundPlanePosition, &TMainForm::GroundPlanePositionClick);
  on(NoneNorm, &TMainForm::NoneNormClick);
  on(SelectedFacesNorm, &TMainForm::SelectedFacesNormClick);
  on(AllNorm, &TMainForm::AllNormClick);
  on(Draw2DBackfaces, &TMainForm::Draw2DBackfacesClick);
  on(Wireframe3D, &TMainForm::Wireframe3DClick);
  on(FlatShaded3D, &TMainForm::FlatShaded3DClick);
  on(GouradShaded3D, &TMainForm::GouradShaded3DClick);
  on(TextureMapped3D, &TMainForm::TextureMapped3DClick);
  on(TextureGourad3D, &TMainForm::TextureGourad3DClick);
  on(Draw3DBackfaces, &TMainForm::Draw3DBackfacesClick);
  on(SyncSkinSelection, &TMainForm::SyncSkinSelectionClick);
  on(IncreaseGridSize, &TMainForm::IncreaseGridSizeClick);
  on(DecreaseGridSize, &TMainForm::DecreaseGridSizeClick);
  on(ZoomIn, &TMainForm::ZoomInClick);
  on(ZoomOut, &TMainForm::ZoomOutClick);
  // These come last so that they find each menu and action member assigned above already pointing
  // to its object.
  BuildFileCommands();
  BuildImportCommands();
  BuildInfoCommands();
}

namespace {

// A tool button of the radio group that spans the pages and the bottom panel:
// a click does not change its state, the tool button handler alone sets which
// one is down, so that a user's click and a command's click agree.
class ToolSpeedButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  // Qt calls this during a click, before it emits clicked, and the inherited version would toggle
  // the checkable button. With the empty body isChecked() keeps its value while clicked is still
  // emitted, and setChecked() goes on working for the handler.
  void nextCheckState() override {}
};

// The order of the last parameters differs from Button: the enabled flag comes before the hint. A
// hint passed in the flag's place would still compile, since a pointer converts to bool, and would
// give an enabled button without a tool tip.
QToolButton* ToolButton(QWidget* parent, const char* caption, bool enabled, const char* hint = nullptr) {
  auto* b = new ToolSpeedButton(parent);
  b->setText(QString::fromUtf8(caption));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  b->setEnabled(enabled);
  b->setCheckable(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A roll-up panel with its controls in a grid, two columns wide; each entry
// of `rows` is one row (one control spans both columns).
TDragPanel* Panel(QWidget* placeholder, const char* objectName, const char* title,
                  std::initializer_list<std::initializer_list<QWidget*>> rows) {
  // The placeholder becomes the panel's parent and so owns it. A null title is allowed and just
  // skips SetTitle, as the two panels of the Create page do.
  auto* panel = new TDragPanel(placeholder);
  panel->setObjectName(objectName);
  if (title) panel->SetTitle(QString::fromUtf8(title));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(3, 4, 3, 4);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(2);
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (QWidget* w : row) {
      // The controls arrive without a parent; from here the panel owns them and deletes them with
      // itself.
      w->setParent(panel);
      // A tool button normally keeps its natural width. Expanding lets it fill its grid cell, so
      // the buttons in a column line up. The cast gives null for labels, number edits and wrapper
      // widgets, which keep their own policy. Buttons nested inside a wrapper are not reached.
      if (auto* b = qobject_cast<QToolButton*>(w)) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // The row's length decides the span. {SelectBut, MoveBut} has size 2, so they go to columns
      // 0 and 1 with span 1 each; {axes} has size 1, so it goes to column 0 with span 2. A row of
      // three would open a third column and break the two-column grid.
      grid->addWidget(w, r, c, 1, row.size() == 1 ? 2 : 1);
      ++c;
    }
    ++r;
  }
  return panel;
}

// A sheet's placeholder: the plain panel that the sheet's roll-up panels are
// stacked in.
QWidget* Placeholder(QWidget* sheet, const char* objectName) {
  // The sheet's layout stretches the holder over the whole page. The holder itself gets no layout
  // here; the roll-up panels only become its children.
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* holder = new QWidget(sheet);
  holder->setObjectName(objectName);
  layout->addWidget(holder);
  return holder;
}

// A number edit with its up-down; none of them is a tab stop.
TUpDownEdit* UpDown(int minimum, int maximum, int value) {
  // Created without a parent, so the caller has to hand it to Panel. ClickFocus lets the user
  // click in and type but keeps Tab from reaching it. While it has the focus, ActiveControl() is
  // not null and FormKeyDown leaves the typed keys alone.
  auto* s = new TUpDownEdit;
  s->setRange(minimum, maximum);
  s->SetPosition(value);
  s->setFocusPolicy(Qt::ClickFocus);
  return s;
}

}  // namespace

// The view area is created first because the side and bottom panels are its children. Each page
// then follows one pattern: a placeholder, controls without a parent, and Panel to take them over.
// The connecting methods are called at the very end.
void TMainForm::BuildPanels() {
  FClient = new brv::ViewArea(this);
  setCentralWidget(FClient);

  // No layout places this widget in the view area, so it lies on top of the views and its position
  // has to be set separately.
  SidePanel = new QWidget(FClient);
  SidePanel->setObjectName("SidePanel");
  // A child widget paints no background by default, and what the view area draws would show
  // through between the controls.
  SidePanel->setAutoFillBackground(true);
  // The tools' cursors are the views' own.
  SidePanel->setCursor(Qt::ArrowCursor);
  // Clicks that the panel's controls pass on (its free area, labels, the
  // roll-up panels, disabled buttons) end here: the view area beneath would
  // take them for presses in the views.
  SidePanel->setAttribute(Qt::WA_NoMousePropagation);
  auto* side = new QVBoxLayout(SidePanel);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(2);
  ToolPageControl = new QTabWidget(SidePanel);
  ToolPageControl->setFocusPolicy(Qt::NoFocus);
  ToolPageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
  // Four narrow tabs side by side in the panel.
  ToolPageControl->setUsesScrollButtons(false);
  // Padding is added to the width in a style sheet, so each tab takes 17 + 2 + 2 = 21 pixels and
  // the four take 84, borders aside. The panel has to be at least that wide, as there are no
  // scroll buttons.
  ToolPageControl->tabBar()->setStyleSheet("QTabBar::tab { width: 17px; padding: 2px; }");
  // The pages need no parent here, because addTab hands them to the tab widget.
  CreateSheet = new QWidget;
  ModifySheet = new QWidget;
  BonesSheet = new QWidget;
  ViewSheet = new QWidget;
  ToolPageControl->addTab(CreateSheet, "C");
  // Tool tips are set by index, so these numbers depend on the order of the addTab calls. A page
  // inserted earlier shifts the ones after it.
  ToolPageControl->setTabToolTip(0, "Create Panel");
  ToolPageControl->addTab(ModifySheet, "M");
  ToolPageControl->setTabToolTip(1, "Modify Panel");
  ToolPageControl->addTab(BonesSheet, "B");
  ToolPageControl->setTabToolTip(2, "Bones Panel");
  ToolPageControl->addTab(ViewSheet, "V");
  ToolPageControl->setCurrentWidget(ModifySheet);
  side->addWidget(ToolPageControl, 1);

  // The Create page.
  CreatePlaceHolderPanel = Placeholder(CreateSheet, "CreatePlaceHolderPanel");
  CreateVertexBut = ToolButton(nullptr, "Create Vertex", true);
  BuildFaceBut = ToolButton(nullptr, "Build Face", true);
  BasicCreatePanel = Panel(CreatePlaceHolderPanel, "BasicCreatePanel", nullptr, {{CreateVertexBut}, {BuildFaceBut}});
  CreateFanBut = ToolButton(nullptr, "Create Fan", false);
  CreateStripBut = ToolButton(nullptr, "Create Strip", false);
  ExtendedCreatePanel = Panel(CreatePlaceHolderPanel, "ExtendedCreatePanel", nullptr, {{CreateFanBut}, {CreateStripBut}});

  // The Modify page.
  ModifyPlaceHolderPanel = Placeholder(ModifySheet, "ModifyPlaceHolderPanel");
  SelectBut = ToolButton(nullptr, "Select", true);
  MoveBut = ToolButton(nullptr, "Move", true);
  RotateBut = ToolButton(nullptr, "Rotate", true);
  ScaleBut = ToolButton(nullptr, "Scale", true);
  // The axis buttons are ordinary toggles, not tool buttons of the radio group: each click flips
  // its own button, and any combination can be down. All three start down.
  XBut = Button(nullptr, "X", "Restrict X Axis", true, true);
  YBut = Button(nullptr, "Y", "Restrict Y Axis", true, true);
  ZBut = Button(nullptr, "Z", "Restrict Z Axis", true, true);
  // A panel row has two columns, so the three buttons are packed into one widget that counts as a
  // single control and spans both.
  auto* axes = new QWidget;
  auto* axisRow = new QHBoxLayout(axes);
  axisRow->setContentsMargins(0, 0, 0, 0);
  axisRow->setSpacing(2);
  for (QToolButton* b : {XBut, YBut, ZBut}) {
    b->setChecked(true);
    b->setParent(axes);
    // Needed here because Panel widens only the tool buttons that stand directly in its rows, and
    // these sit inside the wrapper.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    axisRow->addWidget(b);
  }
  StandardToolPanel = Panel(ModifyPlaceHolderPanel, "StandardToolPanel", "Standard",
                            {{SelectBut, MoveBut}, {RotateBut, ScaleBut}, {axes}});
  // Created disabled, like the other buttons of this group. The Ctrl+F key (code 70) in
  // FormKeyDown works through click() on this button, and click() does nothing while the button is
  // disabled.
  FlipNormalBut = Button(nullptr, "Flip Normals");
  UnifyNormalsBut = Button(nullptr, "Unify Normals");
  SubDivTri = Button(nullptr, "Subdivide");
  ExtrudeBut = Button(nullptr, "Extrude");
  // A row each: side by side in the narrow panel their captions were cut.
  FaceOnlyPanel = Panel(ModifyPlaceHolderPanel, "FaceOnlyPanel", "Face Mod.",
                        {{FlipNormalBut}, {UnifyNormalsBut}, {SubDivTri}, {ExtrudeBut}});
  WeldBut = Button(nullptr, " Weld Selected");
  VertexOnlyPanel = Panel(ModifyPlaceHolderPanel, "VertexOnlyPanel", "Vertex Mod.", {{WeldBut}});
  DeleteBut = Button(nullptr, "Del. Selected");
  MirrorBut = Button(nullptr, "Mirror");
  ToolModPanel = Panel(ModifyPlaceHolderPanel, "ToolModPanel", "General Mod.", {{DeleteBut}, {MirrorBut}});
  EffectFrameRange = new QCheckBox;
  EffectFrameRange->setFocusPolicy(Qt::ClickFocus);
  // Both members point to one and the same widget, since the edit and its up-down are a single
  // control here. A change made through either name is seen through the other. The same holds for
  // the frame rate and the playing range below.
  EffectMinEdit = EffectMinUpDown = UpDown(0, 10, 0);
  EffectMaxEdit = EffectMaxUpDown = UpDown(0, 0, 0);
  EffectPanel = Panel(ModifyPlaceHolderPanel, "EffectPanel", "Effect Range",
                      {{Label(nullptr, "Effect Frame")},
                       {EffectFrameRange, Label(nullptr, "Range")},
                       {Label(nullptr, "From"), EffectMinUpDown},
                       {Label(nullptr, "To"), EffectMaxUpDown}});
  // Never shown and in no layout, but it still holds a current entry: the first one added, "View",
  // is selected at the start.
  AxisCombo = new QComboBox(ModifySheet);
  AxisCombo->addItems({"View", "Local", "!World!"});
  AxisCombo->hide();

  // The Bones page.
  BonePlaceHolderPanel = Placeholder(BonesSheet, "BonePlaceHolderPanel");
  CreateBoneBut = ToolButton(nullptr, "Create Bone", false);
  AssignBoneBut = ToolButton(nullptr, "Assign Bone", false);
  AssignVertBut = ToolButton(nullptr, "Assign Verts", false);
  DetachBonesBut = ToolButton(nullptr, "Detach Bones", false);
  BonePanel = Panel(BonePlaceHolderPanel, "BonePanel", "Bones",
                    {{CreateBoneBut}, {AssignBoneBut}, {AssignVertBut}, {DetachBonesBut}});

  // The View page.
  ViewPlaceHolderPanel = Placeholder(ViewSheet, "ViewPlaceHolderPanel");
  HideSelectedBut = Button(nullptr, "Hide Selected", "Hides the Current Selection");
  HideUnselectedBut = Button(nullptr, "Hide UnSel", "Hides unselected Vertices/Faces");
  UnhideAllBut = Button(nullptr, "UnHide All", "Unhides All Vertices/Faces");
  VisibilityPanel = Panel(ViewPlaceHolderPanel, "VisibilityPanel", "Visibility",
                          {{HideSelectedBut}, {HideUnselectedBut}, {UnhideAllBut}});
  // A plain toggle, so its checked state tells whether it was last switched on. The UM_STOPCAMERA
  // case relies on this: it calls click() only when the button is down, which releases it and runs
  // the same handler as a user's click.
  PlayBut = Button(nullptr, "Play Cam.", "Plays the Camera with the Specified Range", true, true);
  InterpolationBut = Button(nullptr, "I", nullptr, true, true);
  InterpolationBut->setChecked(true);
  // No highest rate is given: 100 frames a second is past any use.
  FrameRateEdit = FrameRateUpDown = UpDown(1, 100, 10);
  FrameRateEdit->setToolTip("Speed of the Camera Playing");
  MinAnimEdit = MinAnimUpDown = UpDown(0, 10, 0);
  MinAnimEdit->setToolTip("Start of Playing Range");
  // Starts with 0 as its highest value. On UM_FRAMECOUNTCHANGED a model of 20 frames gives last =
  // 19, which raises the maximum from 0 to 19 before the position is set to 19. That case never
  // lowers the maximum: with 5 frames afterwards it stays 19 and the position becomes 4.
  MaxAnimEdit = MaxAnimUpDown = UpDown(0, 0, 0);
  MaxAnimEdit->setToolTip("End of Playing Range");
  PlayTimer = new brv::Timer(this, 10);
  ButTimer = new brv::Timer(this, 500);
  // "Play Cam." takes the row's width beside the narrow "I".
  auto* playRow = new QWidget;
  auto* play = new QHBoxLayout(playRow);
  play->setContentsMargins(0, 0, 0, 0);
  play->setSpacing(2);
  PlayBut->setParent(playRow);
  PlayBut->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  InterpolationBut->setParent(playRow);
  InterpolationBut->setFixedWidth(20);
  play->addWidget(PlayBut);
  play->addWidget(InterpolationBut);
  CameraControlPanel = Panel(ViewPlaceHolderPanel, "CameraControlPanel", "Camera",
                             {{playRow},
                              {Label(nullptr, "FPS"), FrameRateUpDown},
                              {Label(nullptr, "From"), MinAnimUpDown},
                              {Label(nullptr, "To"), MaxAnimUpDown}});
  // FormKeyDown writes the code of each key it handles here, so pressing F shows 70. Keys typed
  // while a control has the focus do not change it.
  Label11 = Label(nullptr, "0");
  DebugViewPanel = Panel(ViewPlaceHolderPanel, "DebugViewPanel", "Debug", {{Label11}});

  // Runs after the pages are filled, because the height depends on the controls inside each panel.
  // The list is kept by hand: a new panel has to be added to it.
  for (TDragPanel* p : {BasicCreatePanel, ExtendedCreatePanel, StandardToolPanel, FaceOnlyPanel, VertexOnlyPanel,
                        ToolModPanel, EffectPanel, BonePanel, VisibilityPanel, CameraControlPanel, DebugViewPanel})
    p->FitHeightToContents();

  FitBut = new QPushButton("Fit All", SidePanel);
  FitBut->setToolTip("Fit the Model in all the viewports");
  FitSelectedBut = new QPushButton("Fit Selected", SidePanel);
  FitSelectedBut->setToolTip("Fit the current selection in all the Viewports");
  // These two stand below the tab pages, so they stay in reach whichever page is open. The tab
  // widget was added with stretch 1 and takes the remaining height.
  for (QPushButton* b : {FitBut, FitSelectedBut}) {
    b->setFocusPolicy(Qt::NoFocus);
    side->addWidget(b);
  }
  connect(FitBut, &QPushButton::clicked, this, [this] { FitButtonClick(FitBut); });
  connect(FitSelectedBut, &QPushButton::clicked, this, [this] { FitSelectedButClick(FitSelectedBut); });

  BottomPanel = new QWidget(FClient);
  BottomPanel->setObjectName("BottomPanel");
  BottomPanel->setAutoFillBackground(true);
  BottomPanel->setCursor(Qt::ArrowCursor);
  BottomPanel->setAttribute(Qt::WA_NoMousePropagation);
  BottomPanel->setFixedHeight(kBottomPanelHeight);
  auto* bottom = new QVBoxLayout(BottomPanel);
  bottom->setContentsMargins(0, 0, 0, 2);
  bottom->setSpacing(2);
  TimeScroll = new QScrollBar(Qt::Horizontal, BottomPanel);
  // An empty range leaves the bar with nothing to scroll until other code sets the range.
  TimeScroll->setRange(0, 0);
  TimeScroll->setPageStep(5);
  TimeScroll->setFocusPolicy(Qt::NoFocus);
  // With this alignment the layout gives the bar no more than its preferred width instead of
  // stretching it across the panel.
  bottom->addWidget(TimeScroll, 0, Qt::AlignLeft);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(3);
  bottom->addLayout(row);
  auto* row2 = new QHBoxLayout;
  row2->setContentsMargins(2, 0, 2, 0);
  row2->setSpacing(3);
  bottom->addLayout(row2);

  SelectVertexBut = Button(BottomPanel, "Vertex", "Set selection mode to Vertices (V)", true, true);
  SelectFaceBut = Button(BottomPanel, "Face", "Set selection mode to Faces (F)", true, true);
  SelectBonesBut = Button(BottomPanel, "Bones", "Set selection mode to Bones (B)", false, true);
  ObjectBut = Button(BottomPanel, "O", nullptr, true, true);
  // Auto-exclusive buttons with the same parent form one group, so pressing one releases the
  // others, and a click on the one that is down does not release it. ObjectBut has the same parent
  // but is left out of the loop and toggles on its own.
  for (QToolButton* b : {SelectVertexBut, SelectFaceBut, SelectBonesBut}) b->setAutoExclusive(true);
  for (QToolButton* b : {SelectVertexBut, SelectFaceBut, SelectBonesBut, ObjectBut}) row->addWidget(b);
  // Belongs to the radio group of the tool pages, whose buttons have other parents. Auto-exclusion
  // works only among siblings, so it cannot serve here and the tool button handler has to release
  // the others.
  PanViewsBut = ToolButton(BottomPanel, "Pan Views", true, "Set Pan Views mode On/Off (P)");
  row->addWidget(PanViewsBut);
  PrevBut = Button(BottomPanel, "<", "Previos Frame (-)", true);
  FrameLabel = Label(BottomPanel, "0");
  FrameLabel->setToolTip("Current Frame");
  FrameLabel->setAlignment(Qt::AlignCenter);
  // The minimum widths of this label and the name label keep the buttons beside them from moving
  // as the text changes, as long as the text fits.
  FrameLabel->setMinimumWidth(28);
  FrameLabel->setStyleSheet("QLabel { color: #800000; font-weight: bold; }");
  NextBut = Button(BottomPanel, ">", "Next Frame (+)", true);
  // The caption is only a start text. UM_FRAMECHANGED replaces it when CurrentFrame is a valid
  // index, and otherwise leaves whatever text is there.
  NameLabel = Label(BottomPanel, "NameLabel");
  NameLabel->setAlignment(Qt::AlignCenter);
  NameLabel->setMinimumWidth(90);
  // The list type is spelled out because the elements are tool buttons and labels, and the
  // compiler cannot deduce one common type from them.
  for (QWidget* w : std::initializer_list<QWidget*>{PrevBut, FrameLabel, NextBut, NameLabel})
    row->addWidget(w);
  row->addStretch(1);
  // The texts of these three labels are also data: WriteDistanceLine reads them back with
  // LabelNumber. They must start with a plain number using a point, such as "12.5". "12,5" would
  // be read as 12, and text that is no number or starts with "+" as 0.
  XLabel = Label(BottomPanel, "0");
  YLabel = Label(BottomPanel, "0");
  ZLabel = Label(BottomPanel, "0");
  for (QLabel* l : {XLabel, YLabel, ZLabel}) {
    l->setMinimumWidth(44);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    row2->addWidget(l);
  }
  Label3 = Label(BottomPanel, "Grid Size:");
  GridSizeLabel = Label(BottomPanel, "16");
  row2->addWidget(Label3);
  row2->addWidget(GridSizeLabel);
  SelectedLabel = Label(BottomPanel, "9999");
  VisibleLabel = Label(BottomPanel, "9999");
  TotalLabel = Label(BottomPanel, "9999");
  // The stretch goes in after the grid size and before the counts, which pushes the counts to the
  // right edge.
  row2->addStretch(1);
  for (QLabel* l : {SelectedLabel, VisibleLabel, TotalLabel}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(24);
  }
  row2->addWidget(SelectedLabel);
  row2->addWidget(Label(BottomPanel, "/"));
  row2->addWidget(VisibleLabel);
  row2->addWidget(Label(BottomPanel, "/"));
  row2->addWidget(TotalLabel);
  CounterLabel = Label(BottomPanel, "");
  // Reserves room while the label is empty, so that a short text appearing in it does not shift
  // the counts to its left.
  CounterLabel->setMinimumWidth(40);
  CounterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row2->addWidget(CounterLabel);

  // Called once the controls above exist, since these methods work on the window's members. The
  // starting values were set before these calls, so connections made in them do not see those
  // first changes.
  ConnectToolPanel();
  BuildEditCommands();
  ConnectFrameControls();
}
