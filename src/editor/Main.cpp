// The editor's global state and the main window's life: construction, the
// start-up when it is first shown (settings, palette, brightness table) and
// the close sequence (key file, save prompt, settings).
#include "editor/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/FileCommands.h"
#include "editor/Forms.h"
#include "editor/SettingsHooks.h"
#include "editor/ViewRender.h"
#include "editor/ViewArea.h"
#include "formats/GameFolder.h"
#include "model/Files.h"
#include "platform/Cursors.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

// ---- The editor's global state ----
// Defined without values: InitMainUnitGlobals gives each its initial value,
// so that the program's start and a test's fresh editor cannot drift apart.
// The window pointer alone is the windows' creation's to set.
TMainForm* MainForm = nullptr;
TCompleteModel MainModel;
TCompleteModel ReferenceModel;
TCompleteModel ClipboardModel;
TDIBitmap8 ViewBitmaps[4];
Matrix3 DragMatrix;
UndoList MainUndoList, MainRedoList, SkinUndoList, SkinRedoList, PaintUndoList, PaintRedoList;
std::string CurrentFileName;
std::string BasePath;

TCompleteModel* ReferenceShown;
uint8_t ClipboardSelectionMode;
uint8_t Palette[768];
int32_t ModelModified;
int32_t CurrentFrame;
int32_t RecentFileCount;
int32_t PanelWidth;
float ViewCentre[3];
float ViewZoom;
float GridSize;
float GridMin, GridMax;
float CameraYaw, CameraPitch, CameraDistance, CameraFocal;
float GroundGridHeight;
uint8_t ViewDirty[4];
uint8_t AxisMode;
uint8_t ToolState;
uint8_t SelectionMode;
uint8_t ActiveView, FaceStartView;
Vector3 DownPoint, UpPoint, DragTotal, CursorPoint, MarkPoint;
int16_t FaceVerts[3];
int32_t LastMouse[2];
TBone* PickedBone;
int32_t* ProjectedX;
int32_t* ProjectedY;
float* ProjectedDepth;
uint8_t DisplayBusy;
float PlayPhase;
int32_t PlayStartFrame;
int32_t PlayClock[2];
char DropFileBuffer[2048];
std::string PalFileName, LightFileName, PaintFileName;

namespace {
std::vector<std::string>& StartArguments() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

const std::vector<std::string>& brv::CommandLine() { return StartArguments(); }

void brv::SetCommandLine(int argc, char** argv) { StartArguments().assign(argv, argv + argc); }

void InitMainUnitGlobals() {
  // The view, camera and tool state start where the renderers' defaults are,
  // so that a context the editor fills matches one a core test builds.
  const brv::RenderContext view;
  DragMatrix.Identity();
  CurrentFileName.clear();
  // The game folder of the original platform has no meaning here: the game's
  // own folder where a Linux port keeps it. A stored value, read with the
  // preferences, replaces it.
  BasePath = brv::DefaultBasePath();
  ReferenceShown = nullptr;
  ClipboardSelectionMode = 0;
  std::memset(Palette, 0, sizeof Palette);
  ModelModified = 0;
  CurrentFrame = 0;
  RecentFileCount = 5;
  PanelWidth = 100;
  ViewCentre[0] = view.ViewCentre.x;
  ViewCentre[1] = view.ViewCentre.y;
  ViewCentre[2] = view.ViewCentre.z;
  ViewZoom = view.ViewZoom;
  GridSize = view.GridSize;
  GridMin = view.GridMin;
  GridMax = view.GridMax;
  CameraYaw = view.CameraYaw;
  CameraPitch = view.CameraPitch;
  CameraDistance = view.CameraDistance;
  CameraFocal = view.CameraFocal;
  GroundGridHeight = view.GroundGridHeight;
  std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
  AxisMode = amView;
  ToolState = view.ToolState;
  SelectionMode = view.SelectionMode;
  ActiveView = view.ActiveView;
  FaceStartView = view.FaceStartView;
  DownPoint = view.DownPoint;
  UpPoint = view.UpPoint;
  DragTotal = CursorPoint = MarkPoint = Vector3(0, 0, 0);
  std::copy(std::begin(view.FaceVerts), std::end(view.FaceVerts), std::begin(FaceVerts));
  LastMouse[0] = LastMouse[1] = 0;
  PickedBone = nullptr;
  ProjectedVerts = brv::ProjectedVertices{};
  ProjectedX = ProjectedY = nullptr;
  ProjectedDepth = nullptr;
  DisplayBusy = 0;
  PlayPhase = 0;
  PlayStartFrame = 0;
  PlayClock[0] = PlayClock[1] = 0;
  std::memset(DropFileBuffer, 0, sizeof DropFileBuffer);
  PalFileName.clear();
  LightFileName.clear();
  PaintFileName.clear();
}

namespace {
// Shows an undo list's state on its menu item.
UndoList::MenuCallback MenuItemOf(QAction* item) {
  return [item](const std::string& caption, bool enabled) {
    item->setText(QString::fromStdString(caption));
    item->setEnabled(enabled);
  };
}
}  // namespace

// ---- Construction ----

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner) {
  setObjectName("MainForm");
  BuildMenus();
  BuildPanels();
  setMinimumSize(450, 435);
  resize(800, 600);
  qApp->installEventFilter(this);
  brv::InstallCustomCursors();
  // The window paints nothing until the start-up in FormShow has finished.
  FReady = 0;
  FormCreate(this);
}

void TMainForm::FormCreate(QObject*) {
  ReferenceShown = nullptr;
  SidePanel->setFixedWidth(PanelWidth);
  ModelModified = 0;
  CurrentFileName = "Untitled";
  setWindowTitle(QString::fromStdString("Bravik - " + CurrentFileName));
  FSplitX = 0.5f;
  FSplitY = 0.5f;

  // The empty model: one frame "Frame 1", one 256 x 256 skin of zeros, one skin
  // vertex, no vertices, no triangles.
  brv::MakeEmptyModel(MainModel, 256, 256);
  ViewBitmaps[3].SetTextureSize(256, 256);
  NameLabel->setText(MainModel.frame_names[0].name);
  GridSizeLabel->setText(QString::number(GridSize, 'g'));
  CurrentFrame = 0;
  ToolPageControlChange(ToolPageControl);
  FitBut->click();
  setAcceptDrops(true);
  FClosing = 0;

  MainUndoList.partner = &MainRedoList;
  MainUndoList.prefix = "Undo ";
  MainUndoList.menuItem = MenuItemOf(UndoMenuItem);
  MainUndoList.UpdateMenu();
  MainRedoList.partner = &MainUndoList;
  MainRedoList.prefix = "Redo ";
  MainRedoList.menuItem = MenuItemOf(RedoMenuItem);
  MainRedoList.UpdateMenu();

  SelectVertexBut->setChecked(true);
  SelectVertexBut->click();
  SelectVertexBut->setChecked(true);
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  MainUndoList.menuItem = nullptr;
  MainRedoList.menuItem = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

// ---- Start-up ----

void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (FShown) return;
  FShown = true;
  // The start-up runs once the window is on the screen, from the event loop,
  // so that its messages and a failed start's close come after the show.
  QTimer::singleShot(0, this, [this] { FormShow(this); });
}

namespace {

// The game's palette is kept where the next start looks first. The caches
// built from the palette used before it (the brightness and paint tables)
// would stay as they are: they are removed, so that they are built anew.
void KeepGamePalette() {
  std::string target = brv::DataFileWritePath(PalFileName);
  // One that cannot be kept is taken from the game again at the next start.
  if (!target.empty()) brv::WriteFileAtomic(target, std::vector<uint8_t>(Palette, Palette + sizeof Palette));
  for (const std::string& cache : {LightFileName, PaintFileName}) {
    std::error_code ec;
    if (std::optional<std::string> stale = brv::FindSettingsFile(cache)) std::filesystem::remove(*stale, ec);
  }
}

}  // namespace

bool TMainForm::LoadPalette() {
  // A palette in the settings folder; else the game's own; else the one
  // shipped beside the program.
  std::optional<std::string> found = brv::FindSettingsFile(PalFileName);
  if (!found) {
    if (std::optional<std::array<uint8_t, 768>> game = brv::ReadGamePalette(BasePath)) {
      std::memcpy(Palette, game->data(), sizeof Palette);
      KeepGamePalette();
      return true;
    }
    found = brv::FindProgramFile(PalFileName);
  }
  std::string path = found.value_or(brv::ProgramFolder() + PalFileName);
  auto bytes = brv::ReadFileBytes(path);
  // A file shorter than a palette would leave most colours black: it counts as missing.
  if (!bytes || bytes->size() < sizeof Palette) {
    brv::MessageBox("Could not load \"" + path + "\" - Exiting", "Error", brv::MB_OK);
    return false;
  }
  std::memcpy(Palette, bytes->data(), sizeof Palette);
  return true;
}

void TMainForm::LoadLightTable() {
  TDIBitmap8& view3d = ViewBitmaps[3];
  auto path = brv::FindDataFile(LightFileName);
  auto bytes = path ? brv::ReadFileBytes(*path) : std::nullopt;
  if (bytes && bytes->size() >= sizeof view3d.ShadeTable) {
    std::memcpy(view3d.ShadeTable, bytes->data(), sizeof view3d.ShadeTable);
    return;
  }
  // The table is a cache of the palette: missing or cut short, it is built
  // anew and written to the settings folder.
  brv::MessageBox("Could not find \"" + LightFileName + "\". file Will be created", "Error", brv::MB_OK);
  view3d.SetPalette(Palette, 1);
  std::vector<uint8_t> table(view3d.ShadeTable, view3d.ShadeTable + sizeof view3d.ShadeTable);
  std::string target = brv::DataFileWritePath(LightFileName);
  if (target.empty() || !brv::WriteFileAtomic(target, table))
    brv::MessageBox("Could not write Brightness file", "Error", brv::MB_OK);
}

void TMainForm::FormShow(QObject*) {
  brv::Settings().LoadSettings(*this);
  if (!LoadPalette()) {
    FExitCode = 1;
    close();
    return;
  }
  for (TDIBitmap8& b : ViewBitmaps) b.SetPalette(Palette, 0);
  LoadLightTable();
  if (SkinPainterForm) brv::SendMessage(SkinPainterForm, brv::UM_PALETTELOADED);
  // The keys go to the views until a control is clicked.
  SetActiveControl(nullptr);
  XLabel->setText("0");
  YLabel->setText("0");
  ZLabel->setText("0");
  FReady = 1;
  FRecentItems[0] = MRUItem1;
  FRecentItems[1] = MRUItem2;
  FRecentItems[2] = MRUItem3;
  FRecentItems[3] = MRUItem4;
  FRecentItems[4] = MRUItem5;

  const std::vector<std::string>& args = brv::CommandLine();
  if (args.size() > 1 && !args[1].empty()) {
    OpenModelFile(args[1], false);
    ShowOpenedModel(false);
  }

  UpdateRecentMenu();
  // Select is the current tool with Pan Views before it, and the page that
  // holds it shows, on every start (not only when there are recent files).
  SelectBut->click();
  PanViewsBut->click();
  SelectBut->click();
  UpdateSelectionCounts();
  UpdateFrameRangeControls();
  // The views are drawn once the start-up has finished.
  ResizeViews();
}

// ---- Shutdown ----

bool TMainForm::FormClose(QObject*) {
  FClosing = 1;
  // The bindings go back to the file they were read from (the settings
  // folder's, under its existing spelling), not to a fixed name.
  brv::SettingsHooks& settings = brv::Settings();
  settings.SaveKeyFile(*this, brv::DataFileWritePath(settings.KeyFileName(*this)));
  if (!SaveChangesPrompt()) {
    FClosing = 0;
    return false;
  }
  brv::Settings().SaveSettings(*this);
  return true;
}

void TMainForm::closeEvent(QCloseEvent* e) {
  if (FCloseDone) {
    e->accept();
    return;
  }
  if (!FormClose(this)) {
    e->ignore();
    return;
  }
  FCloseDone = true;
  e->accept();
  // The main window's close ends the program, whatever other window is open.
  QCoreApplication::exit(FExitCode);
}

void TMainForm::ExitClick(QObject*) { close(); }
