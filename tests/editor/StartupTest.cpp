// Start-up and close of the real main window.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "EditorFixture.h"
#include "platform/Folders.h"
#include "model/Files.h"
#include "render/DIBitmap8.h"
#include "skins/PaintTable.h"
#include "skins/SkinPainter.h"
#include "support/GameFiles.h"
#include "support/TestData.h"

namespace brv::test {
namespace {

using StartupTest = EditorTest;

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST_F(StartupTest, TheEditorStateStartsAtItsInitialValues) {
  GridSize = 3;
  ViewDirty[2] = 0;
  ToolState = tsMove;
  InitMainUnitGlobals();
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(ReferenceShown, nullptr);
  EXPECT_EQ(ModelModified, 0);
  EXPECT_EQ(CurrentFrame, 0);
  EXPECT_EQ(RecentFileCount, 5);
  EXPECT_EQ(PanelWidth, 100);
  EXPECT_EQ(ViewCentre[0], 128);
  EXPECT_EQ(ViewCentre[2], 128);
  EXPECT_EQ(ViewZoom, 1.0f);
  EXPECT_EQ(GridSize, 16.0f);
  EXPECT_EQ(GridMin, -128.0f);
  EXPECT_EQ(GridMax, 128.0f);
  EXPECT_EQ(CameraYaw, 5.1f);
  EXPECT_EQ(CameraPitch, 1.8f);
  EXPECT_EQ(CameraDistance, 80.0f);
  EXPECT_EQ(CameraFocal, 200.0f);
  EXPECT_EQ(GroundGridHeight, 0.0f);
  for (uint8_t d : ViewDirty) EXPECT_EQ(d, 1);
  EXPECT_EQ(AxisMode, amView);
  EXPECT_EQ(ToolState, tsIdle);
  EXPECT_EQ(SelectionMode, smVertices);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(DragMatrix.m[i], (i % 4 == 0) ? 1.0f : 0.0f);
  EXPECT_EQ(MarkPoint.x, 0.0f);
  EXPECT_EQ(ProjectedX, nullptr);
  EXPECT_EQ(DropFileBuffer[0], 0);
  EXPECT_EQ(CurrentFileName, "");
}

TEST_F(StartupTest, CreatesTheWindowsInOrderWithTheEmptyModel) {
  InstallDataFiles();
  CreateWindows();
  // Every window exists once the windows are created.
  for (QWidget* w : std::initializer_list<QWidget*>{
           MainForm, RenameFrameForm, AddFrameForm, ChooseFrameForm, PasteRangeForm, PasteTypeForm, SkinEditForm,
           AboutForm, AddNewSkinForm, ModelPropForm, MoveFrameForm, SettingsForm, MemoForm, ExtrudeDistForm,
           GetPositionForm, SaveProgressForm, TypeInForm, SkinPainterForm, GroundPlaneForm, SkinResizeForm,
           ExportTypeForm, SaveCameraForm, DeleteFramesForm, PressKeyForm, ReplaceColorsForm})
    EXPECT_NE(w, nullptr);

  const ModelHeader& h = MainModel.header;
  EXPECT_EQ(h.num_frames, 1);
  EXPECT_STREQ(MainModel.frame_names[0].name, "Frame 1");
  EXPECT_EQ(h.num_skins, 1);
  EXPECT_EQ(h.skinwidth, 256);
  EXPECT_EQ(h.skinheight, 256);
  for (int i = 0; i < 256 * 256; i += 997) EXPECT_EQ(MainModel.skins[0][i], 0);
  EXPECT_EQ(h.num_st, 1);
  EXPECT_EQ(MainModel.skin_verts[0].s, 0.0f);
  EXPECT_EQ(MainModel.skin_verts[0].t, 0.0f);
  EXPECT_EQ(h.num_xyz, 0);
  EXPECT_EQ(h.num_tris, 0);
  EXPECT_EQ(MainModel.tris, nullptr);
  EXPECT_EQ(h.ident, kIdentIDPO);
  EXPECT_EQ(h.version, 6);
  EXPECT_EQ(MainModel.empty, 0);
  EXPECT_EQ(ViewBitmaps[3].tex_width, 256);
  EXPECT_EQ(ViewBitmaps[3].tex_height, 256);
  EXPECT_EQ(CurrentFileName, "Untitled");
  EXPECT_EQ(MainForm->windowTitle().toStdString(), "Bravik - Untitled");
  EXPECT_EQ(ModelModified, 0);
  EXPECT_EQ(SelectionMode, smVertices);
  EXPECT_TRUE(MainForm->SelectVertexBut->isChecked());
  EXPECT_EQ(MainForm->NameLabel->text().toStdString(), "Frame 1");
  EXPECT_EQ(MainForm->GridSizeLabel->text().toStdString(), "16");
  EXPECT_EQ(MainForm->UndoMenuItem->text().toStdString(), "Undo ");
  EXPECT_FALSE(MainForm->UndoMenuItem->isEnabled());
  EXPECT_EQ(MainForm->RedoMenuItem->text().toStdString(), "Redo ");
  EXPECT_FALSE(MainForm->RedoMenuItem->isEnabled());
  EXPECT_EQ(BasePath, std::string(std::getenv("HOME")) + "/q2play/baseq2/");
  // Nothing is painted before the start-up has run.
  EXPECT_FALSE(MainForm->Ready());
  MainForm->FormPaint(MainForm);
  EXPECT_EQ(MainForm->RenderCounts()[0] + MainForm->RenderCounts()[3], 0);
}

TEST_F(StartupTest, FirstStartBuildsAndWritesTheBrightnessTableTheSecondReadsIt) {
  InstallDataFiles(true, false);
  CreateWindows();
  ASSERT_TRUE(Start());
  EXPECT_EQ(settings.calls, (std::vector<std::string>{"LoadSettings"}));
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not find \"QUAKE2.LIG\". file Will be created");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_OK);
  auto written = ReadFileBytes(settingsDir + "QUAKE2.LIG");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, ShippedLightTable());
  EXPECT_EQ(std::memcmp(ViewBitmaps[3].ShadeTable, written->data(), 65536), 0);
  EXPECT_EQ(MainForm->XLabel->text().toStdString(), "0");
  // No recent files: the recent items and their separator are hidden.
  EXPECT_FALSE(MainForm->MRUBreak->isVisible());
  EXPECT_FALSE(MainForm->MRUItem1->isVisible());
  DestroyForms();

  // The second start reads the table: no message, the same table.
  boxes->boxes.clear();
  std::memset(ViewBitmaps[3].ShadeTable, 0, 65536);
  std::vector<uint8_t> marked = *written;
  marked[12345] ^= 0x5a;  // proves that the file, not a new build, is used
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.LIG", marked));
  InitMainUnitGlobals();
  CreateWindows();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(boxes->boxes.empty());
  EXPECT_EQ(std::memcmp(ViewBitmaps[3].ShadeTable, marked.data(), 65536), 0);
}

TEST_F(StartupTest, AShortBrightnessTableIsBuiltAnew) {
  InstallDataFiles(true, false);
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.LIG", std::vector<uint8_t>(1000, 7)));
  CreateWindows();
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(ReadFileBytes(settingsDir + "QUAKE2.LIG").value(), ShippedLightTable());
}

// A brightness table that cannot be written is reported; the start-up goes on
// with the table it built.
TEST_F(StartupTest, ABrightnessTableThatCannotBeWrittenIsReported) {
  InstallDataFiles(true, false);
  std::filesystem::create_directories(settingsDir + "QUAKE2.LIG");
  CreateWindows();
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes->boxes.size(), 2u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not find \"QUAKE2.LIG\". file Will be created");
  EXPECT_EQ(boxes->boxes[1].text, "Could not write Brightness file");
  EXPECT_EQ(boxes->boxes[1].caption, "Error");
  EXPECT_EQ(boxes->boxes[1].buttons, MB_OK);
  EXPECT_EQ(std::memcmp(ViewBitmaps[3].ShadeTable, ShippedLightTable().data(), 65536), 0);
  EXPECT_TRUE(std::filesystem::is_directory(settingsDir + "QUAKE2.LIG"));
}

// A palette that is missing, or too short to be one, ends the program with
// exit code 1 after the close sequence.
TEST_F(StartupTest, MissingOrShortPaletteEndsTheProgramAfterTheCloseSequence) {
  ASSERT_FALSE(std::filesystem::exists(ProgramFolder() + "QUAKE2.PAL"))
      << "the test program's folder must hold no palette";
  for (int shortSize : {-1, 0, 767}) {
    SCOPED_TRACE(shortSize);
    boxes->boxes.clear();
    settings.calls.clear();
    std::filesystem::remove(settingsDir + "QUAKE2.PAL");
    if (shortSize >= 0) {
      ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.PAL", std::vector<uint8_t>(shortSize, 40)));
    }
    InitMainUnitGlobals();
    BasePath = settingsDir + "no-game/";  // whatever game this machine has
    CreateWindows();
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes->boxes.size(), 1u);
    std::string path = shortSize >= 0 ? settingsDir + "QUAKE2.PAL" : ProgramFolder() + "QUAKE2.PAL";
    EXPECT_EQ(boxes->boxes[0].text, "Could not load \"" + path + "\" - Exiting");
    EXPECT_EQ(boxes->boxes[0].caption, "Error");
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_EQ(MainForm->ExitCode(), 1);
    EXPECT_EQ(settings.calls, (std::vector<std::string>{"LoadSettings", "SaveKeyFile", "SaveSettings"}));
    // The brightness table was not touched.
    EXPECT_FALSE(std::filesystem::exists(settingsDir + "QUAKE2.LIG"));
    DestroyForms();
  }
}

TEST_F(StartupTest, ThePaletteIsFoundInAnyCaseAndColoursTheViews) {
  std::vector<uint8_t> pal = ShippedPalette();
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "quake2.pal", pal));
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.LIG", ShippedLightTable()));
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.PAI", ShippedPaintTable()));
  CreateWindows();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(boxes->boxes.empty());
  EXPECT_EQ(std::memcmp(Palette, pal.data(), 768), 0);
  for (const TDIBitmap8& b : ViewBitmaps) {
    EXPECT_EQ(b.colors[221].rgbRed, pal[221 * 3]);
    EXPECT_EQ(b.colors[221].rgbBlue, pal[221 * 3 + 2]);
  }
}

// Without a palette in the settings folder the game's own is read from its
// colour map, loose or in a pak, and kept there; the brightness and paint
// tables built from the palette used before are built anew.
TEST_F(StartupTest, TheGamesPaletteIsReadKeptAndRebuildsTheTables) {
  const std::array<uint8_t, 768> pal = MadePalette(5);
  std::vector<uint8_t> table(65536);
  BuildShadeTable(pal.data(), table.data());
  std::vector<uint8_t> paintTable(kPaintTableSize);
  BuildPaintTable(pal.data(), paintTable.data());
  struct Case {
    const char* what;
    std::function<void(const std::string& game)> make;
  } cases[] = {
      {"loose",
       [&](const std::string& game) {
         std::filesystem::create_directories(game + "pics");
         ASSERT_TRUE(WriteFileAtomic(game + "pics/colormap.pcx", ColormapPcx(pal)));
       }},
      {"in a pak",
       [&](const std::string& game) {
         std::vector<uint8_t> other = ColormapPcx(MadePalette(9));
         ASSERT_TRUE(WriteFileAtomic(game + "pak0.pak", MakePak({{"pics/conback.pcx", other},
                                                                 {"pics/colormap.pcx", ColormapPcx(pal)}})));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes->boxes.clear();
    std::filesystem::remove(settingsDir + "QUAKE2.PAL");
    // Left from a start with the shipped palette.
    ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.LIG", ShippedLightTable()));
    ASSERT_TRUE(WriteFileAtomic(settingsDir + "QUAKE2.PAI", std::vector<uint8_t>(33024, 1)));
    InitMainUnitGlobals();
    BasePath = MakeTempDir() + "/baseq2/";
    std::filesystem::create_directories(BasePath);
    c.make(BasePath);
    CreateWindows();
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::memcmp(Palette, pal.data(), 768), 0);
    EXPECT_EQ(ViewBitmaps[0].colors[200].rgbBlue, pal[200 * 3 + 2]);
    EXPECT_EQ(ReadFileBytes(settingsDir + "QUAKE2.PAL"), std::vector<uint8_t>(pal.begin(), pal.end()));
    ASSERT_EQ(boxes->boxes.size(), 2u);
    EXPECT_EQ(boxes->boxes[0].text, "Could not find \"QUAKE2.LIG\". file Will be created");
    EXPECT_EQ(ReadFileBytes(settingsDir + "QUAKE2.LIG"), table);
    EXPECT_EQ(std::memcmp(ViewBitmaps[3].ShadeTable, table.data(), 65536), 0);
    // The stale paint table went; the skin painter built it from the new palette.
    EXPECT_EQ(boxes->boxes[1].text, "Could not find \"QUAKE2.PAI\". file Will be created");
    EXPECT_EQ(ReadFileBytes(settingsDir + "QUAKE2.PAI"), paintTable);
    EXPECT_EQ(PaintTable, paintTable);
    DestroyForms();

    // The next start reads the kept palette, with the game gone, and keeps its tables.
    boxes->boxes.clear();
    std::filesystem::remove_all(BasePath);
    InitMainUnitGlobals();
    CreateWindows();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(boxes->boxes.empty());
    EXPECT_EQ(std::memcmp(Palette, pal.data(), 768), 0);
    DestroyForms();
  }
}

// A damaged pak is passed over without harm: with no other colour map the
// start-up goes on to the shipped palette (which the test program's folder
// does not hold, so it stops there).
TEST_F(StartupTest, ADamagedPakLeavesTheShippedPalette) {
  const std::vector<uint8_t> good = MakePak({{"pics/colormap.pcx", ColormapPcx(MadePalette(2))}});
  const size_t dir = good.size() - 64;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"directory beyond the file", [&](std::vector<uint8_t>& p) { PutLe32(p, 4, static_cast<uint32_t>(dir + 8)); }},
      {"directory length not a multiple of 64",
       [](std::vector<uint8_t>& p) {
         p.push_back(0);
         PutLe32(p, 8, 65);
       }},
      {"entry beyond the file", [&](std::vector<uint8_t>& p) { PutLe32(p, dir + 60, 1u << 24); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes->boxes.clear();
    InitMainUnitGlobals();
    BasePath = MakeTempDir() + "/";
    std::vector<uint8_t> pak = good;
    c.spoil(pak);
    ASSERT_TRUE(WriteFileAtomic(BasePath + "pak0.pak", pak));
    CreateWindows();
    EXPECT_FALSE(Start());
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].text, "Could not load \"" + ProgramFolder() + "QUAKE2.PAL\" - Exiting");
    EXPECT_FALSE(std::filesystem::exists(settingsDir + "QUAKE2.PAL"));
    DestroyForms();
  }
}

// Where no game folder is stored, the first of those the game's Linux ports
// use that exists.
TEST_F(StartupTest, TheGameFolderIsTheFirstALinuxPortUses) {
  const std::string home = std::getenv("HOME");  // the test's own folder
  const std::string system = "/usr/share/games/quake2/baseq2/";
  InitMainUnitGlobals();
  EXPECT_EQ(BasePath, std::filesystem::is_directory(system) ? system : home + "/q2play/baseq2/");
  ASSERT_TRUE(WriteFileAtomic(home + "/.yq2", std::string("a file is no folder")));
  for (const char* port : {"/.quake2/baseq2/", "/.q2/baseq2/"}) {
    std::filesystem::create_directories(home + port);
    InitMainUnitGlobals();
    EXPECT_EQ(BasePath, home + port);
  }
  std::filesystem::remove(home + "/.yq2");
  std::filesystem::create_directories(home + "/.yq2/baseq2");
  InitMainUnitGlobals();
  EXPECT_EQ(BasePath, home + "/.yq2/baseq2/");
}

// The key bindings are written back under the name they were read from, in
// the settings folder, under the spelling of the file there.
TEST_F(StartupTest, TheKeyFileIsWrittenUnderTheNameItWasReadFrom) {
  InstallDataFiles();
  struct Case {
    std::string name;      // the registry's name; empty for the default
    std::string existing;  // a file already in the settings folder
    std::string written;
  };
  const Case cases[] = {{"", "", "BRV.KEY"}, {"", "brv.key", "brv.key"}, {"My Keys.key", "", "My Keys.key"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.existing);
    for (auto& entry : std::filesystem::directory_iterator(settingsDir))
      if (entry.path().extension() == ".key") std::filesystem::remove(entry.path());
    if (!c.existing.empty()) {
      ASSERT_TRUE(WriteFileAtomic(settingsDir + c.existing, std::string()));
    }
    settings.keyFileName = c.name;
    settings.keyFilePaths.clear();
    InitMainUnitGlobals();
    CreateWindows();
    ASSERT_TRUE(Start());
    MainForm->Exit->trigger();
    EXPECT_EQ(settings.keyFilePaths, (std::vector<std::string>{settingsDir + c.written}));
    DestroyForms();
  }
}

// The close sequence: the key file first, then the save prompt when the
// model is modified, then the settings.
TEST_F(StartupTest, SavePromptAnswers) {
  InstallDataFiles();
  struct Case {
    const char* name;
    int modified;
    std::vector<int> answers;
    std::vector<std::optional<std::string>> dialogs;
    bool closes;
    size_t prompts;
  };
  const Case cases[] = {
      {"unmodified", 0, {}, {}, true, 0},
      {"no", 1, {IDNO}, {}, true, 1},
      {"cancel", 1, {IDCANCEL}, {}, false, 1},
      // Yes runs Save As; when its dialog is cancelled the close stops as for Cancel.
      {"yes, dialog cancelled", 1, {IDYES}, {std::nullopt}, false, 1},
      // Yes with a save that fails: the close stops too, so the work is not lost.
      {"yes, save failed", 1, {IDYES}, {std::string("/nonexistent-folder/x.brm")}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitMainUnitGlobals();
    CreateWindows();
    ASSERT_TRUE(Start());
    boxes->boxes.clear();
    dialogs->dialogs.clear();
    settings.calls.clear();
    ModelModified = c.modified;
    for (int a : c.answers) boxes->answers.push_back(a);
    for (auto& d : c.dialogs) {
      if (d)
        dialogs->Answer(*d);
      else
        dialogs->Cancel();
    }
    MainForm->Exit->trigger();
    QCoreApplication::processEvents();
    size_t prompts = 0;
    for (auto& m : boxes->boxes)
      if (m.caption == "Save Changes") {
        ++prompts;
        EXPECT_EQ(m.text, "Do you wish to save your changes?");
        EXPECT_EQ(m.buttons, MB_YESNOCANCEL);
      }
    EXPECT_EQ(prompts, c.prompts);
    EXPECT_EQ(MainForm->isVisible(), !c.closes);
    EXPECT_EQ(dialogs->dialogs.size(), c.dialogs.size());
    if (c.closes) {
      EXPECT_EQ(settings.calls, (std::vector<std::string>{"SaveKeyFile", "SaveSettings"}));
      EXPECT_EQ(MainForm->ExitCode(), 0);
    } else {
      // The key file is written before the question; the window stays fully working.
      EXPECT_EQ(settings.calls, (std::vector<std::string>{"SaveKeyFile"}));
      int before = MainForm->RenderCounts()[3];
      MainForm->FormPaint(MainForm);
      EXPECT_EQ(MainForm->RenderCounts()[3], before + 1);
      EXPECT_EQ(ModelModified, 1);
    }
    DestroyForms();
  }
}

}  // namespace
}  // namespace brv::test
