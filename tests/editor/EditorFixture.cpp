/*
 * Sets up and takes down the surroundings of an editor test: one application object lives for the
 * whole test program, while the settings folder, the recorders and the cleared undo lists are
 * renewed for each test. After SetUp a test installs the data files it wants, creates the windows
 * and calls Start, which shows the main window and pumps events until it reports ready.
 * StartedEditorTest runs that sequence itself. The program's globals are shared between tests, so
 * SetUp resets them and TearDown destroys the windows.
 */
#include "EditorFixture.h"

#include <QMenuBar>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "model/Files.h"
#include "platform/Application.h"
#include "render/DIBitmap8.h"
#include "skins/PaintTable.h"
#include "support/TestData.h"

namespace brv::test {

// Gives an empty vector when the file cannot be read, so callers check the size before using it as
// 256 RGB triples.
std::vector<uint8_t> ShippedPalette() {
  auto bytes = ReadFileBytes(SourceDir() + "/data/QUAKE2.PAL");
  return bytes ? *bytes : std::vector<uint8_t>();
}

const std::vector<uint8_t>& ShippedLightTable() {
  // With a palette under 768 bytes the table stays 65536 zeros, and that result is kept for later
  // calls too.
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> palette = ShippedPalette();
    std::vector<uint8_t> t(65536);
    if (palette.size() >= 768) BuildShadeTable(palette.data(), t.data());
    return t;
  }();
  return table;
}

const std::vector<uint8_t>& ShippedPaintTable() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> palette = ShippedPalette();
    std::vector<uint8_t> t(kPaintTableSize);
    if (palette.size() >= 768) BuildPaintTable(palette.data(), t.data());
    return t;
  }();
  return table;
}

namespace {
// The editor tests run inside one application object of the program's class.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    // Static because Qt keeps using argc and argv for as long as the application object lives.
    static char name[] = "test_editor";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<Application>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<Application> app_;
};
// Registered during static initialisation, before the tests run; GoogleTest takes ownership and
// deletes the environment.
[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
}  // namespace

void EditorTest::SetUpTestSuite() {}

void EditorTest::SetUp() {
  std::string root = MakeTempDir();
  ASSERT_FALSE(root.empty());
  setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  setenv("HOME", root.c_str(), 1);
  settingsDir = root + "/bravik/";
  std::filesystem::create_directories(settingsDir);
  boxes = std::make_unique<MessageRecorder>();
  dialogs = std::make_unique<FileDialogRecorder>();
  SetSettingsHooks(&settings);
  InitMainUnitGlobals();
  // The undo lists' steps and the clipboard outlive a window: each test starts without any.
  for (UndoList* list : {&MainUndoList, &MainRedoList, &SkinUndoList, &SkinRedoList, &PaintUndoList, &PaintRedoList})
    list->Clear();
  ClipboardModel.Clear();
}

void EditorTest::TearDown() {
  // The windows go first, while the settings hooks and the recorders they may still call exist.
  DestroyForms();
  SetSettingsHooks(nullptr);
  dialogs.reset();
  boxes.reset();
}

void EditorTest::InstallDataFiles(bool palette, bool lightTable, bool paintTable) {
  if (palette) {
    ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.PAL", ShippedPalette()));
  }
  if (lightTable) {
    ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.LIG", ShippedLightTable()));
  }
  if (paintTable) {
    ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.PAI", ShippedPaintTable()));
  }
}

void EditorTest::CreateWindows(int clientWidth, int clientHeight) {
  CreateForms();
  SetClientSize(clientWidth, clientHeight);
}

void EditorTest::SetClientSize(int w, int h) {
  MainForm->resize(w, h + MainForm->menuBar()->sizeHint().height());
  QCoreApplication::processEvents();
  if (!MainForm->isVisible()) return;
  // The menu bar's size hint is only an estimate, so a visible window is corrected by what is
  // missing: 600 wanted and 597 measured makes it 3 taller.
  int dh = h - MainForm->ClientHeight();
  int dw = w - MainForm->ClientWidth();
  if (dw || dh) {
    MainForm->resize(MainForm->width() + dw, MainForm->height() + dh);
    QCoreApplication::processEvents();
  }
}

bool EditorTest::Start() {
  // Taken before show, which may change the window's size.
  QSize client(MainForm->width(), MainForm->height() - MainForm->menuBar()->sizeHint().height());
  MainForm->show();
  SetClientSize(client.width(), client.height());
  // Gives up after 50 rounds, or once the window is gone or hidden, so a failed start-up returns
  // false instead of hanging.
  for (int i = 0; i < 50 && MainForm && MainForm->isVisible() && !MainForm->Ready(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
  return MainForm && MainForm->Ready();
}

void StartedEditorTest::SetUp() {
  EditorTest::SetUp();
  InstallDataFiles();
  CreateWindows();
  ASSERT_TRUE(Start());
  boxes->boxes.clear();
}

void StartedEditorTest::Trigger(QAction* item) {
  item->trigger();
  QCoreApplication::processEvents();
}

void EditorTest::Activate() {
  MainForm->activateWindow();
  (void)QTest::qWaitForWindowActive(MainForm, 1000);
}

}  // namespace brv::test
