// The File menu of the real main window: opening, merging, the reference
// model, the recent files, saving and exporting, with the dialogs and message
// boxes answered by the test.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>

#include "EditorFixture.h"
#include "ProgressRecorder.h"
#include "editor/FileCommands.h"
#include "editor/SaveProgress.h"
#include "editor/ExportType.h"
#include "formats/FrameHeader.h"
#include "formats/ThreeDS.h"
#include "model/Files.h"
#include "platform/PlatformHost.h"
#include "render/DrawColors.h"
#include "support/TestData.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

namespace fs = std::filesystem;

// The box model with a frame per name in MainModel.
void BuildFramedBox(const std::vector<std::string>& names) { brv::test::BuildFramedBox(MainModel, names); }

std::vector<std::string> FrameNames(int n, const std::string& stem = "run") {
  std::vector<std::string> names;
  for (int f = 0; f < n; ++f) names.push_back(stem + std::to_string(f + 1));
  return names;
}

std::string Slurp(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class FileCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The core's own questions (skin names of an MD2 export, refusals of a
    // reader) come through the same seams as the window's.
    host = std::make_unique<PlatformHost>();
    dir = MakeTempDir() + "/";
    InstallDataFiles();
    CreateWindows();
    ASSERT_TRUE(Start());
    host->SetBasePathSource([] { return BasePath; });
    boxes->boxes.clear();
  }
  void TearDown() override {
    EditorTest::TearDown();
    host.reset();
  }

  static void Trigger(QAction* item) {
    item->trigger();
    QCoreApplication::processEvents();
  }
  // The boxes with this caption.
  std::vector<RecordedBox> Boxes(const std::string& caption) const {
    std::vector<RecordedBox> out;
    for (const RecordedBox& b : boxes->boxes)
      if (b.caption == caption) out.push_back(b);
    return out;
  }
  // Opens a file through File > Open.
  void OpenFromMenu(const std::string& path) {
    dialogs->Answer(path);
    Trigger(MainForm->Open);
  }
  // Saves the current MainModel as a native file through Save As.
  void SaveAsFromMenu(const std::string& path) {
    dialogs->Answer(path);
    Trigger(MainForm->SaveAs);
  }
  void Drop(const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // The drop reaches the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(MainForm, &enter);
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(MainForm, &drop);
    QCoreApplication::processEvents();
  }
  // Writes the box with n frames as a native file and leaves it in MainModel.
  std::string WriteBoxFile(const std::string& name, int frames) {
    BuildFramedBox(FrameNames(frames));
    std::string path = dir + name;
    EXPECT_TRUE(MainModel.SaveBRM(path));
    return path;
  }
  std::string Caption() const { return MainForm->windowTitle().toStdString(); }
  std::vector<std::string> Recent() const {
    std::vector<std::string> r;
    for (int i = 0; i < 5; ++i) r.push_back(MainForm->RecentFile(i));
    return r;
  }

  std::unique_ptr<PlatformHost> host;
  std::string dir;
};

TEST_F(FileCommandsTest, NewMakesTheEmptyDocumentAndClearsTheUndoLists) {
  BuildBoxModel(MainModel, 4, 4, 4);
  CurrentFrame = 0;
  ModelModified = 1;
  MainUndoList.Push(std::make_unique<BaseUndoNode>());
  MainRedoList.Push(std::make_unique<BaseUndoNode>());
  EXPECT_TRUE(MainForm->UndoMenuItem->isEnabled());
  MainForm->UpdateSelectionCounts();
  ASSERT_EQ(MainForm->TotalLabel->text().toStdString(), "8");

  // Cancel leaves everything.
  boxes->answers = {IDCANCEL};
  Trigger(MainForm->New);
  EXPECT_EQ(MainModel.header.num_xyz, 8);
  EXPECT_EQ(MainUndoList.Count(), 1);

  boxes->answers = {IDNO};
  Trigger(MainForm->New);
  const ModelHeader& h = MainModel.header;
  EXPECT_EQ(h.num_frames, 1);
  EXPECT_STREQ(MainModel.frame_names[0].name, "Frame 1");
  EXPECT_EQ(h.num_xyz, 0);
  EXPECT_EQ(h.num_tris, 0);
  EXPECT_EQ(h.num_st, 1);
  EXPECT_EQ(h.skinwidth, 320);
  EXPECT_EQ(h.skinheight, 200);
  EXPECT_EQ(ViewBitmaps[3].tex_width, 320);
  EXPECT_EQ(ViewBitmaps[3].tex_height, 200);
  EXPECT_EQ(h.ident, kIdentIDPO);
  EXPECT_EQ(h.version, 6);
  EXPECT_EQ(MainUndoList.Count() + MainRedoList.Count(), 0);
  EXPECT_EQ(MainForm->UndoMenuItem->text().toStdString(), "Undo ");
  EXPECT_FALSE(MainForm->UndoMenuItem->isEnabled());
  EXPECT_EQ(MainForm->RedoMenuItem->text().toStdString(), "Redo ");
  EXPECT_FALSE(MainForm->RedoMenuItem->isEnabled());
  EXPECT_EQ(CurrentFrame, 0);
  EXPECT_EQ(MainForm->NameLabel->text().toStdString(), "Frame 1");
  EXPECT_EQ(CurrentFileName, "Untitled");
  EXPECT_EQ(Caption(), "Bravik - Untitled");
  // The counters show the empty model's none, not the box's.
  for (QLabel* counter : {MainForm->SelectedLabel, MainForm->VisibleLabel, MainForm->TotalLabel})
    EXPECT_EQ(counter->text().toStdString(), "0");
  // New leaves the modified flag as it was.
  EXPECT_EQ(ModelModified, 1);
}

// The save prompt of every command that replaces the model. Yes goes on only
// when Save As wrote the model; a cancelled or failed Save As stops the
// command as Cancel does, so the edited model is never replaced unsaved.
TEST_F(FileCommandsTest, SavePromptOfTheCommandsThatReplaceTheModel) {
  const std::string other = WriteBoxFile("other.brm", 3);
  MainForm->AddRecentFile(other);
  enum Command { kNew, kOpen, kRecent, kDrop };
  struct Answer {
    const char* name;
    int box;
    std::optional<std::string> saveAs;  // the Save As dialog's answer
    bool goesOn;
  };
  const std::string saved = dir + "saved.brm";
  const Answer answers[] = {
      {"cancel", IDCANCEL, std::nullopt, false},
      {"yes, Save As cancelled", IDYES, std::nullopt, false},
      {"yes, Save As failed", IDYES, dir + "missing-folder/x.brm", false},
      {"yes, saved", IDYES, saved, true},
      {"no", IDNO, std::nullopt, true},
  };
  for (Command command : {kNew, kOpen, kRecent, kDrop}) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::to_string(command) + " " + a.name);
      fs::remove(saved);
      BuildBoxModel(MainModel, 4, 4, 4);
      MainModel.display[0].x = 42;  // an edit not yet stored into its frame
      ModelModified = 1;
      CurrentFileName = "Untitled";
      boxes->boxes.clear();
      boxes->answers = {a.box};
      dialogs->answers.clear();
      if (a.box == IDYES) {
        if (a.saveAs)
          dialogs->Answer(*a.saveAs);
        else
          dialogs->Cancel();
      }
      if (command == kOpen) dialogs->Answer(other);
      switch (command) {
        case kNew:
          Trigger(MainForm->New);
          break;
        case kOpen:
          Trigger(MainForm->Open);
          break;
        case kRecent: {
          // One click on the other file's item; a Save As in the prompt moves
          // that file down the list, and still the clicked file opens.
          QAction* items[] = {MainForm->MRUItem1, MainForm->MRUItem2, MainForm->MRUItem3, MainForm->MRUItem4,
                              MainForm->MRUItem5};
          int at = -1;
          for (int i = 0; i < 5; ++i)
            if (MainForm->RecentFile(i) == other) at = i;
          ASSERT_GE(at, 0);
          Trigger(items[at]);
          break;
        }
        case kDrop:
          Drop(other);
          break;
      }
      ASSERT_EQ(Boxes("Save Changes").size(), 1u);
      EXPECT_EQ(Boxes("Save Changes")[0].text, "Do you wish to save your changes?");
      EXPECT_EQ(Boxes("Save Changes")[0].buttons, MB_YESNOCANCEL);
      if (!a.goesOn) {
        EXPECT_EQ(MainModel.header.num_xyz, 8);
        EXPECT_EQ(MainModel.header.num_frames, 1);
        EXPECT_EQ(MainModel.display[0].x, 42);
        EXPECT_EQ(ModelModified, 1);
      } else {
        // The model was replaced: by the empty one, or by the other file's.
        EXPECT_EQ(MainModel.header.num_xyz, command == kNew ? 0 : 8);
        EXPECT_EQ(MainModel.header.num_frames, command == kNew ? 1 : 3);
      }
      if (a.saveAs && a.goesOn) {
        // Save As stored the edit into the frame before writing.
        TCompleteModel back;
        ASSERT_EQ(back.LoadBRM(saved), 1);
        EXPECT_EQ(back.frames[0][0].x, 42);
      }
      if (a.saveAs && !a.goesOn) {
        ASSERT_EQ(Boxes("Error").size(), 1u);
        EXPECT_NE(Boxes("Error")[0].text.find("missing-folder/x.brm"), std::string::npos);
      }
    }
  }
}

TEST_F(FileCommandsTest, OpenOfANativeFileNamesItAndSaveWritesItBack) {
  const std::string native = WriteBoxFile("box.BRM", 2);
  FileNewCommand();
  QCoreApplication::processEvents();
  MainUndoList.Push(std::make_unique<BaseUndoNode>());

  OpenFromMenu(native);
  ASSERT_EQ(dialogs->dialogs.size(), 1u);
  const FileDialogOptions& d = dialogs->dialogs[0];
  EXPECT_FALSE(d.save);
  EXPECT_EQ(d.title, "Open File for Editing...");
  EXPECT_EQ(d.filter, "Quake Models (*.MD2, *.BRM, *.MDL)|*.MD2;*.BRM;*.MDL");
  EXPECT_EQ(d.defaultExt, "MD2");
  EXPECT_EQ(d.initialDir, BasePath);

  EXPECT_EQ(MainModel.header.num_frames, 2);
  EXPECT_EQ(CurrentFileName, native);
  EXPECT_EQ(Caption(), "Bravik - " + native);
  EXPECT_EQ(Recent()[0], native);
  EXPECT_EQ(MainForm->MRUItem1->text().toStdString(), "&1  " + native);
  EXPECT_TRUE(MainForm->MRUItem1->isVisible());
  EXPECT_TRUE(MainForm->MRUBreak->isVisible());
  EXPECT_EQ(MainUndoList.Count(), 0);
  EXPECT_EQ(ModelModified, 0);
  EXPECT_EQ(ReferenceShown, nullptr);
  EXPECT_EQ(ReferenceModel.header.num_frames, 1) << "the previous model became the reference";
  EXPECT_EQ(MainForm->MaxAnimUpDown->value(), 1);
  EXPECT_EQ(MainForm->MinAnimUpDown->value(), 0);

  // An edit, then Save: written to the open file without a dialog.
  MainModel.display[3].z = -77;
  ModelModified = 1;
  dialogs->dialogs.clear();
  Trigger(MainForm->Save);
  EXPECT_TRUE(dialogs->dialogs.empty());
  EXPECT_EQ(ModelModified, 0);
  TCompleteModel back;
  ASSERT_EQ(back.LoadBRM(native), 1);
  EXPECT_EQ(back.frames[0][3].z, -77);
}

TEST_F(FileCommandsTest, OpeningAnMd2OrMdlLeavesNoNativeFileToOverwrite) {
  const std::string native = WriteBoxFile("box.brm", 2);
  const std::string before = Slurp(native);
  // The box as an MD2 and an MDL file; the MD2 export asks for the skin's name.
  dialogs->Answer(dir + "box.md2");
  dialogs->Answer(BasePath + "models/box/skin.pcx");
  Trigger(MainForm->ExporttoMD2);
  dialogs->Answer(dir + "box.mdl");
  Trigger(MainForm->ExporttoMDL);
  ASSERT_TRUE(IsRegularFile(dir + "box.md2"));
  ASSERT_TRUE(IsRegularFile(dir + "box.mdl"));

  for (const char* other : {"box.md2", "box.mdl"}) {
    SCOPED_TRACE(other);
    OpenFromMenu(native);
    ASSERT_EQ(CurrentFileName, native);
    OpenFromMenu(dir + other);
    EXPECT_EQ(MainModel.header.num_xyz, 8);
    EXPECT_EQ(CurrentFileName, "Untitled");
    EXPECT_EQ(Caption(), "Bravik - Untitled");
    EXPECT_EQ(Recent()[0], dir + other);
    // Save asks for a name; cancelled, nothing is written.
    dialogs->dialogs.clear();
    dialogs->Cancel();
    Trigger(MainForm->Save);
    ASSERT_EQ(dialogs->dialogs.size(), 1u);
    EXPECT_EQ(dialogs->dialogs[0].title, "Save to BRM File...");
    EXPECT_EQ(Slurp(native), before);
  }
}

TEST_F(FileCommandsTest, AFailedReadReportsAndLeavesTheModel) {
  const std::string damaged = dir + "damaged.brm";
  ASSERT_TRUE(WriteFileAtomic(damaged, std::string("BRM\x01\x02", 5)));
  const std::string text = dir + "notes.txt";
  ASSERT_TRUE(WriteFileAtomic(text, std::string("hello")));
  const std::string native = WriteBoxFile("kept.brm", 3);
  OpenFromMenu(native);
  MainModel.display[0].y = 5;  // an edit on the screen
  ModelModified = 1;
  const std::vector<std::string> recent = Recent();

  for (const std::string& path : {damaged, text, dir + "missing.md2"}) {
    for (int way = 0; way < 3; ++way) {
      SCOPED_TRACE(path + " way " + std::to_string(way));
      boxes->boxes.clear();
      boxes->answers = {IDNO};
      if (way == 0) OpenFromMenu(path);
      if (way == 1) Drop(path);
      if (way == 2) MainForm->OpenModelFile(path, true);  // as File > Merge does
      std::vector<RecordedBox> errors = Boxes("Error");
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors.back().text, "Error Loading file: " + path);
      EXPECT_EQ(errors.back().buttons, MB_OK);
      EXPECT_EQ(MainModel.header.num_frames, 3);
      EXPECT_EQ(MainModel.display[0].y, 5);
      EXPECT_EQ(CurrentFileName, native);
      EXPECT_EQ(ModelModified, 1);
      EXPECT_EQ(Recent(), recent);
      if (way == 0) {
        // File > Open had already kept the model as the reference, and still
        // resets the play range to its frames and fits the views.
        EXPECT_EQ(ReferenceShown, nullptr);
        EXPECT_EQ(ReferenceModel.header.num_frames, 3);
        EXPECT_EQ(ReferenceModel.display[0].y, 5);
        EXPECT_EQ(MainForm->MaxAnimUpDown->value(), 2);
        EXPECT_EQ(MainForm->MinAnimUpDown->value(), 0);
      }
      if (way != 2) MainForm->MaxAnimUpDown->setValue(1);
    }
  }
}

TEST_F(FileCommandsTest, RecentFilesOrderAndTheirItemsOpenThem) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) files.push_back(WriteBoxFile("m" + std::to_string(i) + ".brm", i + 1));
  for (int i = 0; i < 5; ++i) OpenFromMenu(files[i]);
  EXPECT_EQ(Recent(), (std::vector<std::string>{files[4], files[3], files[2], files[1], files[0]}));
  QAction* items[] = {MainForm->MRUItem1, MainForm->MRUItem2, MainForm->MRUItem3, MainForm->MRUItem4,
                      MainForm->MRUItem5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(items[i]->isVisible());
    EXPECT_EQ(items[i]->text().toStdString(), "&" + std::to_string(i + 1) + "  " + Recent()[i]);
  }

  // Entry 3 (m1) moves to the front; entries 0..2 move down; entry 4 stays.
  MainModel.display[0].x = 1000;
  CurrentFrame = 0;
  ViewZoom = 123;
  int paints = MainForm->RenderCounts()[0];
  Trigger(items[3]);
  // The views were fitted to the opened model and repainted.
  EXPECT_GT(MainForm->RenderCounts()[0], paints);
  const float fitted = ViewZoom;
  EXPECT_NE(fitted, 123);
  MainForm->FitButtonClick(MainForm);
  EXPECT_EQ(ViewZoom, fitted);
  EXPECT_EQ(Recent(), (std::vector<std::string>{files[1], files[4], files[3], files[2], files[0]}));
  EXPECT_EQ(MainModel.header.num_frames, 2);
  EXPECT_EQ(CurrentFileName, files[1]);
  EXPECT_EQ(Caption(), "Bravik - " + files[1]);
  EXPECT_EQ(MainForm->MaxAnimUpDown->value(), 1);
  EXPECT_EQ(MainForm->FrameLabel->text().toStdString(), "0");
  EXPECT_EQ(MainForm->NameLabel->text().toStdString(), "run1");
  EXPECT_TRUE(MainForm->NextBut->isEnabled());
  // The previous model is kept as the reference, not shown.
  EXPECT_EQ(ReferenceModel.header.num_frames, 5);
  EXPECT_EQ(ReferenceModel.display[0].x, 1000);
  EXPECT_EQ(ReferenceShown, nullptr);
  // Every working vertex comes deselected from the file's first frame.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MainModel.display[i].selected, 0);
  // The export to MD2 proposes the opened file.
  EXPECT_EQ(MainForm->MD2ExportDlg.fileName, files[1]);

  // A sixth distinct file drops the oldest.
  Drop(files[5]);
  EXPECT_EQ(Recent(), (std::vector<std::string>{files[5], files[1], files[4], files[3], files[2]}));
  EXPECT_EQ(MainModel.header.num_frames, 6);

  // Yes in the save prompt, saved under a new name: that name goes to the
  // front and moves the others down, and still the clicked file opens.
  ModelModified = 1;
  boxes->answers = {IDYES};
  dialogs->Answer(dir + "fresh.brm");
  Trigger(items[3]);
  EXPECT_EQ(MainModel.header.num_frames, 4);
  EXPECT_EQ(CurrentFileName, files[3]);
  EXPECT_EQ(Recent(), (std::vector<std::string>{files[3], dir + "fresh.brm", files[5], files[1], files[4]}));
}

TEST_F(FileCommandsTest, TheCommandLineFileOpensAtStartUp) {
  DestroyForms();
  const std::string md2 = dir + "start.md2";
  BuildFramedBox(FrameNames(4));
  ASSERT_EQ(MainModel.SaveMD2(md2, nullptr, nullptr), 0) << "no skin name chosen";
  MainModel.header.num_skins = 0;
  ASSERT_EQ(MainModel.SaveMD2(md2, nullptr, nullptr), 1);
  InitMainUnitGlobals();
  std::string program = "bravik";
  char* argv[] = {program.data(), const_cast<char*>(md2.c_str()), nullptr};
  SetCommandLine(2, argv);
  CreateWindows();
  bool started = Start();
  SetCommandLine(1, argv);
  ASSERT_TRUE(started);
  EXPECT_EQ(MainModel.header.num_frames, 4);
  EXPECT_EQ(MainModel.header.num_xyz, 8);
  EXPECT_EQ(CurrentFileName, "Untitled");
  EXPECT_EQ(Caption(), "Bravik - Untitled");
  EXPECT_EQ(Recent()[0], md2);
  EXPECT_EQ(MainForm->NameLabel->text().toStdString(), "run1");
  EXPECT_TRUE(MainForm->MRUItem1->isVisible());
  // The free entries show no items that would open nothing.
  for (QAction* free : {MainForm->MRUItem2, MainForm->MRUItem3, MainForm->MRUItem4, MainForm->MRUItem5})
    EXPECT_FALSE(free->isVisible()) << free->text().toStdString();

  // A file that cannot be read: the message, then the empty model.
  DestroyForms();
  InitMainUnitGlobals();
  const std::string missing = dir + "gone.md2";
  argv[1] = const_cast<char*>(missing.c_str());
  SetCommandLine(2, argv);
  CreateWindows();
  started = Start();
  SetCommandLine(1, argv);
  ASSERT_TRUE(started);
  ASSERT_FALSE(Boxes("Error").empty());
  EXPECT_EQ(Boxes("Error").back().text, "Error Loading file: " + missing);
  EXPECT_EQ(MainModel.header.num_xyz, 0);
  EXPECT_EQ(CurrentFileName, "Untitled");
  EXPECT_FALSE(MainForm->MRUBreak->isVisible());
}

TEST_F(FileCommandsTest, MergeKeepsTheScreenEditsAndMarksTheModelModified) {
  const std::string tenFrames = WriteBoxFile("ten.brm", 10);
  const std::string native = WriteBoxFile("four.brm", 4);
  OpenFromMenu(native);
  ReferenceModel.Clear();
  MainUndoList.Push(std::make_unique<BaseUndoNode>());
  // An edit of frame 2 still on the screen.
  CurrentFrame = 2;
  MainModel.SetDisplayFrame(2, -1);
  MainModel.display[1].y = 321;

  dialogs->dialogs.clear();
  dialogs->Answer(tenFrames);
  boxes->boxes.clear();
  Trigger(MainForm->Merge);
  ASSERT_EQ(dialogs->dialogs.size(), 1u);
  EXPECT_EQ(dialogs->dialogs[0].title, "Open File for Editing...");
  EXPECT_TRUE(boxes->boxes.empty()) << "a merge asks nothing";

  EXPECT_EQ(MainModel.header.num_frames, 10);
  EXPECT_EQ(MainModel.header.num_xyz, 16);
  EXPECT_EQ(MainModel.frames[2][1].y, 321) << "the edit went into its frame first";
  EXPECT_EQ(CurrentFrame, 0);
  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(CurrentFileName, native);
  EXPECT_EQ(Recent()[0], tenFrames);
  EXPECT_EQ(MainUndoList.Count(), 1);
  EXPECT_EQ(ReferenceModel.empty, 1) << "a merge leaves the reference";
  for (int i = 0; i < 16; ++i) EXPECT_EQ(MainModel.display[i].selected, 0);
  EXPECT_EQ(MainForm->MaxAnimUpDown->maximum() >= 0, true);

  // Cancelled dialog: nothing.
  dialogs->Cancel();
  Trigger(MainForm->Merge);
  EXPECT_EQ(MainModel.header.num_xyz, 16);
}

TEST_F(FileCommandsTest, ReferenceModelChooseClearAndShow) {
  const std::string reference = WriteBoxFile("ref.brm", 3);
  const std::string native = WriteBoxFile("main.brm", 2);
  OpenFromMenu(native);
  ModelModified = 1;
  CurrentFrame = 1;
  MainModel.SetDisplayFrame(1, -1);
  MainModel.display[0].z = 9;
  const std::vector<std::string> recent = Recent();

  dialogs->Answer(reference);
  Trigger(MainForm->ChooseReferenceModel);
  EXPECT_EQ(ReferenceShown, &ReferenceModel);
  EXPECT_EQ(ReferenceModel.header.num_frames, 3);
  EXPECT_FALSE(MainForm->ShowReferenceModel->isChecked());
  // The edited model, its frame and its state are untouched.
  EXPECT_EQ(MainModel.header.num_frames, 2);
  EXPECT_EQ(CurrentFrame, 1);
  EXPECT_EQ(MainModel.display[0].z, 9);
  EXPECT_EQ(CurrentFileName, native);
  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(Recent(), recent);

  Trigger(MainForm->ClearReferenceModel);
  EXPECT_EQ(ReferenceShown, nullptr);
  Trigger(MainForm->ShowReferenceModel);
  EXPECT_TRUE(MainForm->ShowReferenceModel->isChecked());
  EXPECT_EQ(ReferenceShown, &ReferenceModel);
  Trigger(MainForm->ShowReferenceModel);
  EXPECT_EQ(ReferenceShown, nullptr);

  // A reference that fails to load still shows the one held before.
  boxes->boxes.clear();
  dialogs->Answer(dir + "missing.brm");
  Trigger(MainForm->ChooseReferenceModel);
  ASSERT_EQ(Boxes("Error").size(), 1u);
  EXPECT_EQ(ReferenceShown, &ReferenceModel);
  EXPECT_EQ(ReferenceModel.header.num_frames, 3);
}

TEST_F(FileCommandsTest, SaveAsksOnceForANameThenWritesThere) {
  BuildFramedBox(FrameNames(2));
  ModelModified = 1;
  const std::string path = dir + "first";  // the dialog adds the extension
  dialogs->Answer(path);
  Trigger(MainForm->Save);
  ASSERT_EQ(dialogs->dialogs.size(), 1u);
  const FileDialogOptions& d = dialogs->dialogs[0];
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.filter, "Bravik Models (*.BRM)|*.BRM");
  EXPECT_EQ(d.defaultExt, "BRM");
  EXPECT_TRUE(d.overwritePrompt);
  EXPECT_EQ(d.initialDir, BasePath);
  EXPECT_EQ(CurrentFileName, path + ".brm");
  EXPECT_EQ(Caption(), "Bravik - " + path + ".brm");
  EXPECT_EQ(Recent()[0], path + ".brm");
  EXPECT_EQ(ModelModified, 0);

  MainModel.display[2].x = 55;
  ModelModified = 1;
  Trigger(MainForm->Save);
  EXPECT_EQ(dialogs->dialogs.size(), 1u) << "the second Save asks nothing";
  TCompleteModel back;
  ASSERT_EQ(back.LoadBRM(path + ".brm"), 1);
  EXPECT_EQ(back.header.num_frames, 2);
  EXPECT_EQ(back.frames[0][2].x, 55);
  // Save As remembers the name last chosen.
  dialogs->Cancel();
  Trigger(MainForm->SaveAs);
  EXPECT_EQ(dialogs->dialogs.back().fileName, path + ".brm");
}

// A write that fails (no folder to write in, or a full disk) is reported,
// keeps the old file, the file name and the modified flag.
TEST_F(FileCommandsTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  const std::string native = WriteBoxFile("keep.brm", 2);
  OpenFromMenu(native);
  const std::string before = Slurp(native);
  const std::string notAFolder = dir + "plain.txt";
  ASSERT_TRUE(WriteFileAtomic(notAFolder, std::string("x")));
  const std::vector<std::string> recent = Recent();

  for (const std::string& target : {dir + "no/such/folder/x.brm", notAFolder + "/x.brm"}) {
    SCOPED_TRACE(target);
    ModelModified = 1;
    boxes->boxes.clear();
    dialogs->Answer(target);
    Trigger(MainForm->SaveAs);
    ASSERT_EQ(Boxes("Error").size(), 1u);
    EXPECT_NE(Boxes("Error")[0].text.find(target), std::string::npos);
    EXPECT_EQ(ModelModified, 1);
    EXPECT_EQ(CurrentFileName, native);
    EXPECT_EQ(Recent(), recent);
    EXPECT_FALSE(fs::exists(target));
  }

  // A full disk: the file size limit refuses the bytes past its end.
  MainModel.display[0].x = 99;
  ModelModified = 1;
  boxes->boxes.clear();
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Trigger(MainForm->Save);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  ASSERT_EQ(Boxes("Error").size(), 1u);
  EXPECT_EQ(Slurp(native), before);
  EXPECT_EQ(ModelModified, 1);
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().rfind(".bravik-save", 0), std::string::npos) << "no temporary file is left";
}

TEST_F(FileCommandsTest, ExportsToMd2AndMdlShowProgressAndRoundTrip) {
  BuildFramedBox(FrameNames(3, "walk"));
  CurrentFrame = 1;
  MainModel.SetDisplayFrame(1, -1);
  MainModel.display[0].x = -30;  // stored into frame 1 before the export
  ModelModified = 1;
  CurrentFileName = "Untitled";

  struct Case {
    QAction* item;
    std::string file;
    const char* title;
    bool asksSkin;
  } cases[] = {{MainForm->ExporttoMD2, dir + "out.md2", "Export to MD2 File...", true},
               {MainForm->ExporttoMDL, dir + "out.mdl", "Export to MDL File...", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs->dialogs.clear();
    dialogs->Answer(c.file);
    bool progressShownDuringWrite = false;
    if (c.asksSkin) {
      // The MD2 writer asks for the skin's name while it runs.
      dialogs->Answer(BasePath + "models/walk/skin.pcx");
      FileDialogAnswerer recorder = SetFileDialogAnswerer({});
      SetFileDialogAnswerer([&](const FileDialogOptions& o) {
        if (o.filter.find("PCX") != std::string::npos) progressShownDuringWrite = SaveProgressForm->isVisible();
        return recorder(o);
      });
      Trigger(c.item);
      SetFileDialogAnswerer(recorder);
      EXPECT_TRUE(progressShownDuringWrite);
    } else {
      Trigger(c.item);
    }
    ASSERT_GE(dialogs->dialogs.size(), 1u);
    EXPECT_EQ(dialogs->dialogs[0].title, c.title);
    EXPECT_TRUE(dialogs->dialogs[0].overwritePrompt);
    ASSERT_TRUE(IsRegularFile(c.file));
    // The progress window was fed by the writer and is gone again.
    EXPECT_FALSE(SaveProgressForm->isVisible());
    EXPECT_EQ(SaveProgressForm->windowTitle().toStdString(), "Save Progress");
    EXPECT_EQ(SaveProgressForm->FrameLabel->text().toStdString(), "walk3");
    EXPECT_EQ(ModelModified, 1);
    EXPECT_EQ(CurrentFileName, "Untitled");
    EXPECT_EQ(Recent()[0], c.file);
  }
  EXPECT_EQ(MainModel.frames[1][0].x, -30);

  // Back through Open: three frames, the stored edit within the MD2/MDL precision.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    boxes->answers = {IDNO};
    OpenFromMenu(c.file);
    EXPECT_EQ(MainModel.header.num_frames, 3);
    EXPECT_EQ(MainModel.header.num_xyz, 8);
    EXPECT_STREQ(MainModel.frame_names[2].name, "walk3");
    EXPECT_NEAR(MainModel.frames[1][0].x, -30, 0.3);
    EXPECT_NEAR(MainModel.frames[2][7].z, 16, 0.3);
  }

  // A cancelled dialog writes nothing.
  dialogs->Cancel();
  Trigger(MainForm->ExporttoMDL);
  EXPECT_FALSE(SaveProgressForm->isVisible());
}

TEST_F(FileCommandsTest, PerFrameExportsNameTheirFilesByNumberOrFrameName) {
  struct Choice {
    bool byNumber;
    int result;
  } choice{true, mrOk};
  int shown = 0;
  ModalAnswerer answerer([&](ModalForm& form) {
    EXPECT_EQ(&form, ExportTypeForm);
    EXPECT_EQ(form.windowTitle().toStdString(), "Export To");
    ++shown;
    (choice.byNumber ? ExportTypeForm->FileNameRadio : ExportTypeForm->FrameNameRadio)->setChecked(true);
    return choice.result;
  });
  auto filesIn = [](const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  };
  auto numbered = [](const std::string& stem, int n, int digits, const char* ext) {
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) names.insert(stem + FrameNumberText(i, digits) + ext);
    return names;
  };

  struct Case {
    int frames;
    bool threeDS;
    int digits;
  } cases[] = {{5, false, 1}, {10, false, 2}, {100, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames));
    std::string folder = MakeTempDir();
    BuildFramedBox(FrameNames(c.frames));
    choice = {true, mrOk};
    dialogs->dialogs.clear();
    dialogs->Answer(folder + "/run.asc");
    Trigger(c.threeDS ? MainForm->ExportModelto3DS : MainForm->ExportModeltoASC);
    const char* ext = c.threeDS ? ".3DS" : ".ASC";
    EXPECT_EQ(filesIn(folder), numbered("run", c.frames, c.digits, ext));
    EXPECT_EQ(dialogs->dialogs[0].defaultExt, c.threeDS ? "3DS" : "ASC");
    EXPECT_FALSE(SaveProgressForm->isVisible());
    EXPECT_EQ(SaveProgressForm->windowTitle().toStdString(), "Save Progress");
    // The dialog shows the base the next time.
    EXPECT_EQ((c.threeDS ? MainForm->ExportDlg3DS : MainForm->ASCExportDlg).fileName, folder + "/run");
  }
  std::string folder = MakeTempDir();
  std::string last = folder + "/run4.3DS";
  TCompleteModel back;
  MakeEmptyModel(back, 8, 8);
  std::string reason;
  BuildFramedBox(FrameNames(5));
  choice = {true, mrOk};
  dialogs->Answer(folder + "/run.3ds");
  Trigger(MainForm->ExportModelto3DS);
  Import3DS(reason, back, last, ImportMode{0}, 0);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(back.header.num_xyz, 8);

  // Frame names: two equal names write one file; names never leave the folder.
  std::string named = MakeTempDir() + "/inner";
  fs::create_directories(named);
  BuildFramedBox({"stand", "../../escape", "a/b", "stand", "..", ""});
  choice = {false, mrOk};
  dialogs->Answer(named + "/ignored.asc");
  Trigger(MainForm->ExportModeltoASC);
  EXPECT_EQ(filesIn(named), (std::set<std::string>{"stand.ASC", "______escape.ASC", "a_b.ASC", "__.ASC", ".ASC"}));
  EXPECT_EQ(filesIn(named + "/.."), (std::set<std::string>{"inner"}));
  EXPECT_EQ(MainForm->ASCExportDlg.fileName, named + "/");
  // The later "stand" won: it is frame 3, shifted by 3 along x.
  TCompleteModel stand;
  MakeEmptyModel(stand, 8, 8);
  ASSERT_GE(stand.ImportASC(named + "/stand.ASC", ImportMode{0}, 0), 0);
  EXPECT_EQ(stand.header.num_xyz, 8);
  EXPECT_NEAR(stand.frames[0][0].x, -8 + 3, 1e-3);

  // Cancelling "Export To" or the file dialog writes nothing.
  std::string empty = MakeTempDir();
  for (int step = 0; step < 2; ++step) {
    dialogs->dialogs.clear();
    choice = {true, step == 0 ? mrCancel : mrOk};
    dialogs->Cancel();
    Trigger(MainForm->ExportModeltoASC);
    EXPECT_EQ(dialogs->dialogs.size(), step == 0 ? 0u : 1u);
    dialogs->answers.clear();
    EXPECT_TRUE(filesIn(empty).empty());
  }
  EXPECT_EQ(shown, 7);

  // A folder that cannot be written: one message, not one per frame.
  BuildFramedBox(FrameNames(6));
  boxes->boxes.clear();
  choice = {true, mrOk};
  dialogs->Answer(dir + "no/such/run.asc");
  Trigger(MainForm->ExportModeltoASC);
  EXPECT_EQ(Boxes("Error").size(), 1u);
}

// What the progress window shows while each long write runs: its caption,
// then the name and share of every frame, drawn as the frame is written.
TEST_F(FileCommandsTest, TheProgressWindowFollowsEveryFrameOfTheWrite) {
  ProgressRecorder recorder;
  // "Export To" as the user sees it; the frame numbers are chosen.
  ModalAnswerer answerer([](ModalForm&) {
    TExportTypeForm& f = *ExportTypeForm;
    EXPECT_EQ(f.GroupBox1->title().toStdString(), "Export Using : ");
    EXPECT_EQ(f.FileNameRadio->text().toStdString(), "Filename plus Frame Number");
    EXPECT_EQ(f.FrameNameRadio->text().toStdString(), "Frame Name Only");
    EXPECT_EQ(f.OKBut->text().toStdString(), "Ok");
    EXPECT_TRUE(f.OKBut->isDefault());
    EXPECT_EQ(f.CancelBut->text().toStdString(), "Cancel");
    f.FileNameRadio->setChecked(true);
    return int{mrOk};
  });

  struct Case {
    QAction* item;
    const char* file;
    const char* caption;
  } cases[] = {{MainForm->ExporttoMD2, "p.md2", "Save Progress"},
               {MainForm->ExporttoMDL, "p.mdl", "Save Progress"},
               {MainForm->ExportModeltoASC, "p.asc", "Export Progress"},
               {MainForm->ExportModelto3DS, "p.3ds", "Export Progress"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BuildFramedBox(FrameNames(3, "walk"));
    if (c.item == MainForm->ExporttoMD2) MainModel.header.num_skins = 0;  // no skin name to ask for
    recorder.shown.clear();
    dialogs->Answer(dir + c.file);
    Trigger(c.item);
    // Shown empty at 0 first, then each frame as it is written.
    EXPECT_EQ(recorder.shown, (std::vector<ProgressShown>{{c.caption, "", 0},
                                                          {c.caption, "walk1", 0},
                                                          {c.caption, "walk2", 33},
                                                          {c.caption, "walk3", 66}}));
    EXPECT_FALSE(SaveProgressForm->isVisible());
    EXPECT_EQ(SaveProgressForm->windowTitle().toStdString(), "Save Progress");
  }
}

TEST_F(FileCommandsTest, FrameExportsWriteTheCurrentFrameAsStored) {
  BuildFramedBox(FrameNames(3));
  CurrentFrame = 2;
  MainModel.SetDisplayFrame(2, -1);
  MainModel.display[0].x = 500;  // not stored: the frame export writes the frame as stored
  dialogs->Answer(dir + "frame.asc");
  Trigger(MainForm->ExportFrametoASC);
  dialogs->Answer(dir + "frame.3ds");
  Trigger(MainForm->ExportFrameto3DS);
  TCompleteModel asc;
  MakeEmptyModel(asc, 8, 8);
  ASSERT_GE(asc.ImportASC(dir + "frame.asc", ImportMode{0}, 0), 0);
  EXPECT_NEAR(asc.frames[0][0].x, -8 + 2, 1e-3);
  TCompleteModel threeDS;
  MakeEmptyModel(threeDS, 8, 8);
  std::string reason;
  Import3DS(reason, threeDS, dir + "frame.3ds", ImportMode{0}, 0);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(threeDS.header.num_xyz, 8);
  EXPECT_EQ(MainModel.frames[2][0].x, -8 + 2);
  EXPECT_TRUE(Recent()[0].empty()) << "frame exports leave the recent files";
}

// An MD2 file that names no skin is drawn untextured in the textured 3D
// modes: lit like the Gouraud-shaded mode, unlit in "3D Face".
TEST_F(FileCommandsTest, ModelsWithoutSkinsShowTheirFacesInTheTexturedModes) {
  auto pixels = [] {
    const TDIBitmap8& b = ViewBitmaps[3];
    return std::vector<uint8_t>(b.bits, b.bits + static_cast<size_t>(b.stride) * b.rows);
  };
  for (const char* rel : {"md2/irrlicht/sydney.md2", "md2/telias/flag.md2"}) {
    SCOPED_TRACE(rel);
    BRV_TESTDATA_FILE(path, rel);
    OpenFromMenu(path);
    ASSERT_EQ(MainModel.header.num_skins, 0);
    Trigger(MainForm->GouradShaded3D);
    MainForm->FormPaint(MainForm);
    const std::vector<uint8_t> shaded = pixels();
    ASSERT_GT(std::count(shaded.begin(), shaded.end(), DrawColors.Background3D), 0);
    Trigger(MainForm->TextureGourad3D);
    MainForm->FormPaint(MainForm);
    EXPECT_EQ(pixels(), shaded);
    Trigger(MainForm->TextureMapped3D);
    MainForm->FormPaint(MainForm);
    const std::vector<uint8_t> unlit = pixels();
    EXPECT_GT(std::count(unlit.begin(), unlit.end(), DrawColors.Face3D), 20);
  }
}

// Every MD2 and MDL of the corpus opened from the menu, each followed by a
// picture of the main window (kept under the build folder).
TEST_F(FileCommandsTest, OpensEveryCorpusModelAndShowsItInTheFourViews) {
  BRV_TESTDATA_FILE(root, "");
  std::vector<std::string> files;
  for (const char* sub : {"md2", "mdl"}) {
    for (const auto& e : fs::recursive_directory_iterator(root + sub)) {
      std::string ext = e.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (e.is_regular_file() && (ext == ".md2" || ext == ".mdl")) files.push_back(e.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 15u);
  const std::string shots = QCoreApplication::applicationDirPath().toStdString() + "/artefacts/open-models/";
  fs::create_directories(shots);
  // A game folder with the carrot's skin where its name says, so that one
  // model is drawn with its skin.
  BasePath = MakeTempDir() + "/baseq2/";
  fs::create_directories(BasePath + "carrot");
  fs::copy_file(root + "md2/q2-karrot/carrot.pcx", BasePath + "carrot/carrot.pcx");
  SetClientSize(900, 640);
  int opened = 0, shownIn3D = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    boxes->boxes.clear();
    std::array<int, 4> renders = MainForm->RenderCounts();
    const bool malformed = path.find("malformed") != std::string::npos;
    OpenFromMenu(path);
    if (malformed) {
      ASSERT_FALSE(Boxes("Error").empty());
      EXPECT_EQ(Boxes("Error").back().text, "Error Loading file: " + path);
      continue;
    }
    for (const RecordedBox& b : Boxes("Error")) ADD_FAILURE() << b.text;
    // The carrot's skin came from the game folder.
    if (path.find("q2-karrot/tris.md2") != std::string::npos) {
      EXPECT_TRUE(Boxes("Message").empty());
      EXPECT_NE(std::count(MainModel.skins[0], MainModel.skins[0] + 256 * 256, 0), 256 * 256);
    }
    ++opened;
    EXPECT_EQ(Recent()[0], path);
    EXPECT_EQ(CurrentFileName, "Untitled");
    EXPECT_EQ(CurrentFrame, 0);
    EXPECT_EQ(ModelModified, 0);
    EXPECT_EQ(MainForm->MaxAnimUpDown->value(), std::min(MainModel.header.num_frames - 1, 32767));
    EXPECT_EQ(ViewBitmaps[3].tex_width, MainModel.header.skinwidth);
    EXPECT_EQ(MainForm->NameLabel->text().toStdString(), MainModel.frame_names[0].name);
    // The views were fitted to the model and repainted: inside its frame
    // each shows the model over its background.
    const QImage& screen = MainForm->Screen();
    for (int v = 0; v < 4; ++v) {
      EXPECT_GT(MainForm->RenderCounts()[v], renders[v]) << "view " << v;
      QRect r = MainForm->ViewRect(v).adjusted(4, 4, -4, -4);
      const QRgb background = screen.pixel(r.topLeft());
      int drawn = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) drawn += screen.pixel(x, y) != background;
      // The 3D camera keeps its distance, so a small model may be a few pixels there.
      if (v < 3)
        EXPECT_GT(drawn, 20) << "view " << v;
      else
        shownIn3D += drawn > 20;
    }
    std::string name = fs::path(path).parent_path().filename().string() + "-" + fs::path(path).filename().string();
    EXPECT_TRUE(MainForm->grab().save(QString::fromStdString(shots + name + ".png")));
  }
  EXPECT_EQ(opened, static_cast<int>(files.size()) - 1);
  EXPECT_GE(shownIn3D, opened - 2);
}

TEST_F(FileCommandsTest, GenerateHeaderFileWritesTheChosenFile) {
  std::strcpy(MainModel.frame_names[0].name, "stand-01");
  ASSERT_TRUE(MainForm->GenerateHeaderFile->isEnabled());

  dialogs->Cancel();
  Trigger(MainForm->GenerateHeaderFile);
  ASSERT_EQ(dialogs->dialogs.size(), 1u);
  const FileDialogOptions& d = dialogs->dialogs[0];
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.filter, "Header Files (*.h)|*.h");
  EXPECT_EQ(d.defaultExt, "H");
  EXPECT_TRUE(d.overwritePrompt);
  EXPECT_EQ(d.initialDir, BasePath);

  BasePath = dir;  // the folder is set again before each showing
  dialogs->Answer(dir + "frames.h");
  Trigger(MainForm->GenerateHeaderFile);
  ASSERT_EQ(dialogs->dialogs.size(), 2u);
  EXPECT_EQ(dialogs->dialogs[1].initialDir, dir);
  const auto bytes = ReadFileBytes(dir + "frames.h");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), FrameHeaderText(MainModel));
  EXPECT_TRUE(boxes->boxes.empty());

  const std::string bad = dir + "no-such-folder/frames.h";
  dialogs->Answer(bad);
  Trigger(MainForm->GenerateHeaderFile);
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not open file: " + bad);
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
}

// A name chosen without an extension gets the dialog's default in lower case,
// as the game's Linux ports ask for it; a typed extension stays as typed, and
// the names the per-frame exports build stay as they build them.
TEST_F(FileCommandsTest, ChosenNamesWithoutAnExtensionGetTheDefaultInLowerCase) {
  ModalAnswerer answerer([](ModalForm&) {
    ExportTypeForm->FileNameRadio->setChecked(true);
    return mrOk;
  });
  struct Case {
    QAction* item;
    std::string typed;
    std::set<std::string> written;
  };
  const Case cases[] = {
      {MainForm->SaveAs, "karrot", {"karrot.brm"}},
      {MainForm->SaveAs, "Karrot.BRM", {"Karrot.BRM"}},
      {MainForm->ExporttoMD2, "tris", {"tris.md2"}},
      {MainForm->ExporttoMD2, "TRIS.Md2", {"TRIS.Md2"}},
      {MainForm->ExporttoMDL, "karrot", {"karrot.mdl"}},
      {MainForm->ExporttoMDL, "karrot.MDL", {"karrot.MDL"}},
      {MainForm->ExportFrametoASC, "frame", {"frame.asc"}},
      {MainForm->ExportFrametoASC, "frame.ASC", {"frame.ASC"}},
      {MainForm->ExportFrameto3DS, "frame", {"frame.3ds"}},
      {MainForm->ExportFrameto3DS, "frame.3DS", {"frame.3DS"}},
      {MainForm->GenerateHeaderFile, "frames", {"frames.h"}},
      {MainForm->GenerateHeaderFile, "frames.H", {"frames.H"}},
      {MainForm->ExportModeltoASC, "run", {"run0.ASC", "run1.ASC"}},
      {MainForm->ExportModelto3DS, "run.3ds", {"run0.3DS", "run1.3DS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->text().toStdString() + " " + c.typed);
    BuildFramedBox(FrameNames(2));
    const std::string folder = MakeTempDir();
    dialogs->answers.clear();
    dialogs->Answer(folder + "/" + c.typed);
    if (c.item == MainForm->ExporttoMD2) dialogs->Answer(dir + "skin.pcx");  // the writer asks for its skin
    Trigger(c.item);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, c.written);
  }
}

}  // namespace
}  // namespace brv::test
