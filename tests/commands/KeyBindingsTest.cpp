// Key bindings: the shortcut texts, the key file's records, dispatch in the
// main window and the shortcuts written into the menus.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <cstring>

#include "CommandsFixture.h"
#include "platform/Keys.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "support/TestData.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(KeyNameTest, NamesAndShortcutTexts) {
  struct Case {
    uint16_t key;
    bool ctrl, alt, shift;
    std::string name, text;
  };
  const Case cases[] = {
      {0x70, false, false, false, "F1", "F1"},
      {0x7B, false, false, false, "F12", "F12"},
      {0x7C, false, false, false, "|", "|"},  // F13 has no name of its own
      {0x2E, false, false, false, "Delete", "Delete"},
      {0x08, false, false, false, "BkSp", "\b"},  // its character comes first
      {0x20, false, false, false, "Space", " "},
      {'Z', true, false, false, "Z", "Ctrl+Z"},
      {0x74, true, true, true, "F5", "Alt+Shift+Ctrl+F5"},
      {VK_OEM_1, false, false, true, "\xBA", "Shift+;"},
      {VK_LEFT, false, true, false, "%", "Alt+%"},  // a key without a character: its code as one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyName(c.key), c.name) << c.key;
    EXPECT_EQ(ShortCutText(c.key, c.ctrl, c.alt, c.shift), c.text) << c.key;
  }
}

TEST(KeyFileTest, RecordsAreWrittenAsTheFileLaysThemOut) {
  const uint8_t undo[] = {0x22, 0x55, 0x6E, 0x64, 0x6F, 0x22, 0x20, 0x3D, 0x20, 0x5A, 0x00, 0x73,
                          0x43, 0x61, 0x20, 0x22, 0x4D, 0x61, 0x69, 0x6E, 0x22, 0x0D, 0x0A};
  EXPECT_EQ(WriteKeyRecords({{"Undo", "Main", 0x5A, 1, 0, 0}}), std::vector<uint8_t>(std::begin(undo), std::end(undo)));
  // The two commands without a section: an empty pair of quotes.
  EXPECT_EQ(WriteKeyRecords({{"Clear Reference Model", "", 0x71, 0, 1, 1}}),
            Bytes(std::string("\"Clear Reference Model\" = q\0ScA \"\"\r\n", 36)));
}

// The reader trusts the layout only as far as the data reaches.
TEST(KeyFileTest, ReaderTakesWhatTheRecordsHold) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<KeyRecord> records;
  };
  const std::string undo("\"Undo\" = Z\0sCa \"Main\"\r\n", 23);
  const Case cases[] = {
      {"empty", "", {}},
      {"no quote", "Undo = Z", {}},
      {"one record", undo, {{"Undo", "Main", 0x5A, 1, 0, 0}}},
      {"s c A: only Alt", std::string("\"Redo\" = Y\0scA \"Main\"\r\n", 23), {{"Redo", "Main", 'Y', 0, 1, 0}}},
      {"three capitals", std::string("\"Redo\" = Y\0SCA \"Skin\"", 21), {{"Redo", "Skin", 'Y', 1, 1, 1}}},
      {"other letters are off", std::string("\"Redo\" = Y\0xyz \"Skin\"", 21), {{"Redo", "Skin", 'Y', 0, 0, 0}}},
      // Page Down's code is the quote character; the section is searched after it.
      {"key code of a quote", std::string("\"Pan\" = \"\0Sca \"Main\"", 20), {{"Pan", "Main", 0x22, 0, 0, 1}}},
      {"text between records", undo + "junk\r\n" + undo, {{"Undo", "Main", 0x5A, 1, 0, 0}, {"Undo", "Main", 0x5A, 1, 0, 0}}},
      {"name without its closing quote", "\"Undo", {}},
      {"record ends before its letters", "\"Undo\" = Z", {}},
      {"section without its quotes", std::string("\"Undo\" = Z\0sCa Main\r\n", 21), {}},
      {"section without its closing quote", std::string("\"Undo\" = Z\0sCa \"Main", 20), {}},
      {"a zero byte ends the search", undo + std::string("\0", 1) + undo, {{"Undo", "Main", 0x5A, 1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KeyRecord> got = ReadKeyRecords(Bytes(c.bytes));
    ASSERT_EQ(got.size(), c.records.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].command, c.records[i].command);
      EXPECT_EQ(got[i].section, c.records[i].section);
      EXPECT_EQ(got[i].key, c.records[i].key);
      EXPECT_EQ(got[i].ctrl, c.records[i].ctrl);
      EXPECT_EQ(got[i].alt, c.records[i].alt);
      EXPECT_EQ(got[i].shift, c.records[i].shift);
    }
  }
}

// A list read from a file: the registered spelling is what the next save
// writes, and bindings without a command or key are kept but not saved.
TEST(KeyFileTest, ListKeepsUnboundRecordsAndSavesOnlyBoundOnes) {
  std::string dir = MakeTempDir();
  ActionListType registry;
  int undos = 0;
  registry.Add("Undo", "Main", [&] { return ++undos; }, nullptr);
  registry.Add("Redo", "Skin", [] { return 1; }, nullptr);
  ASSERT_TRUE(WriteFileAtomic(dir + "/in.key", WriteKeyRecords({{"UNDO", "main", 'Z', 1, 0, 0},
                                                                 {"Undo", "Skin", 'U', 0, 0, 0},  // another section
                                                                 {"Nothing", "Main", 'N', 0, 0, 0},
                                                                 {"Redo", "Skin", 0, 0, 0, 0},  // no key
                                                                 {"Undo", "Main", 'Z', 1, 0, 0}})));
  CommandList list;
  list.Registry = &registry;
  list.Add("Redo", "Skin", 'R', 0, 0, 0);
  // A file that cannot be read leaves the list as it was.
  EXPECT_EQ(list.LoadFromFile(dir + "/missing.key"), 0);
  EXPECT_EQ(list.LoadFromFile(""), 0);
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(list.LoadFromFile(dir + "/in.key"), 1);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Head->BoundAction, registry.At(1));
  EXPECT_EQ(list.Head->Next->BoundAction, nullptr);
  EXPECT_EQ(list.Head->Next->Next->BoundAction, nullptr);
  // The first of two bindings of one key wins; the unbound ones never fire.
  EXPECT_EQ(list.Dispatch('Z', 1, 0, 0, "Main"), 1);
  EXPECT_EQ(list.Head, list.FindByKey('Z', "MAIN", 1, 0, 0));
  EXPECT_EQ(list.Dispatch('U', 0, 0, 0, "Skin"), 0);
  EXPECT_EQ(list.Dispatch('N', 0, 0, 0, "Main"), 0);
  EXPECT_EQ(list.Dispatch('Z', 1, 0, 1, "Main"), 0);  // Ctrl+Shift+Z is not Ctrl+Z
  EXPECT_EQ(list.Dispatch('Z', 0, 0, 0, "Main"), 0);
  EXPECT_EQ(undos, 1);

  ASSERT_EQ(list.SaveToFile(dir + "/out.key"), 1);
  EXPECT_EQ(ReadFileBytes(dir + "/out.key").value(),
            WriteKeyRecords({{"Undo", "Main", 'Z', 1, 0, 0}, {"Undo", "Main", 'Z', 1, 0, 0}}));
  EXPECT_EQ(list.SaveToFile(""), 0);
  // An empty file gives an empty list.
  ASSERT_TRUE(WriteFileAtomic(dir + "/empty.key", std::string()));
  EXPECT_EQ(list.LoadFromFile(dir + "/empty.key"), 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Dispatch('Z', 1, 0, 0, "Main"), 0);
}

// Names and sections are compared without regard to case, beyond ASCII too.
TEST(KeyFileTest, NamesAreComparedWithoutCase) {
  struct Case {
    const char *a, *b;
    bool same;
  };
  const Case cases[] = {{"Main", "MAIN", true},          {"Zoom In", "zoom in", true},
                        {"Main", "Mains", false},        {"Undo", "Redo", false},
                        {"", "", true},                  {"Skin", "", false},
                        {"\xC3\x84rger", "\xC3\xA4RGER", true},  // Ä and ä
                        {"Skin", "Skin\xC3\xA4", false}, {"\xC5\xBF", "S", true}};  // the long s folds to s
  for (const Case& c : cases) {
    EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

// A file of many records (a hostile one holds over a million in its 16 MiB)
// is read in one pass: each record joins the end of the list.
TEST(KeyFileTest, AFileOfManyRecordsKeepsThemAll) {
  std::string dir = MakeTempDir();
  ActionListType registry;
  int undos = 0;
  registry.Add("Undo", "Main", [&] { return ++undos; }, nullptr);
  const std::string junk = "\"x\" = A" + std::string(1, '\0') + "sca \"y\"";
  std::string bytes;
  const int n = 200000;
  for (int i = 0; i < n; ++i) bytes += junk;
  const std::vector<uint8_t> undo = WriteKeyRecords({{"undo", "MAIN", 'U', 0, 0, 0}});
  bytes.append(undo.begin(), undo.end());
  ASSERT_TRUE(WriteFileAtomic(dir + "/many.key", bytes));
  CommandList list;
  list.Registry = &registry;
  ASSERT_EQ(list.LoadFromFile(dir + "/many.key"), 1);
  EXPECT_EQ(list.Count(), n + 1);
  EXPECT_EQ(list.Head->BoundAction, nullptr);
  EXPECT_EQ(list.Dispatch('U', 0, 0, 0, "Main"), 1);
  CommandList copy;
  copy.Assign(list);
  EXPECT_EQ(copy.Count(), n + 1);
  EXPECT_EQ(copy.Dispatch('U', 0, 0, 0, "Main"), 2);
}

TEST(KeyFileTest, AFileTooLargeForKeysIsNotRead) {
  std::string path = MakeTempDir() + "/huge.key";
  ASSERT_TRUE(WriteFileAtomic(path, WriteKeyRecords({{"Undo", "Main", 'Z', 1, 0, 0}})));
  std::filesystem::resize_file(path, kMaxSettingsFileSize + 1);
  CommandList list;
  EXPECT_EQ(list.LoadFromFile(path), 0);
}

class KeyDispatchTest : public CommandsTest {};

TEST_F(KeyDispatchTest, KeysReachTheCommandsBoundInTheMainSection) {
  WriteKeyFile({
      {"Select Mode Face", "main", 'F', 0, 0, 0},  // the section in any case
      {"Select Mode Vertex", "Main", 'F', 1, 0, 0},
      {"Restrict Z", "Main", 'T', 0, 0, 0},
      {"Select Mode Toggle Object", "Main", 'T', 0, 0, 0},  // the same key again: never reached
      {"Restrict X", "Skin", 'X', 0, 0, 0},                // not the main window's section
      {"Restrict Y", "", 'Y', 0, 0, 0},
      {"Not A Command", "Main", 'N', 0, 0, 0},
  });
  StartEditor();
  ASSERT_EQ(SelectionMode, smVertices);
  Type(Qt::Key_F);
  EXPECT_EQ(SelectionMode, smFaces);
  EXPECT_TRUE(MainForm->SelectFaceBut->isChecked());
  Type(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);  // no binding has these modifiers
  EXPECT_EQ(SelectionMode, smFaces);
  Type(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(SelectionMode, smVertices);

  bool object = MainForm->ObjectBut->isChecked(), x = MainForm->XBut->isChecked(), y = MainForm->YBut->isChecked();
  bool z = MainForm->ZBut->isChecked();
  for (Qt::Key k : {Qt::Key_T, Qt::Key_X, Qt::Key_Y, Qt::Key_N}) Type(k);
  EXPECT_EQ(MainForm->ZBut->isChecked(), !z);
  EXPECT_EQ(MainForm->ObjectBut->isChecked(), object);
  EXPECT_EQ(MainForm->XBut->isChecked(), x);
  EXPECT_EQ(MainForm->YBut->isChecked(), y);
}

TEST_F(KeyDispatchTest, BindingsBecomeTheShortcutsOfTheirMenuItems) {
  WriteKeyFile({
      {"File Save As", "Main", 'S', 1, 0, 1},
      {"Show/Hide Grid", "Main", VK_DELETE, 0, 0, 0},  // "Delete" is no shortcut text
      {"Choose Reference Model", "", VK_F1 + 1, 0, 0, 0},  // no section: a shortcut all the same
      {"Pan", "Main", 'P', 0, 0, 0},                    // a button: no menu item
      {"Copy", "Main", 'C', 1, 0, 0},
      {"Not A Command", "Main", 'Q', 1, 0, 0},
  });
  StartEditor();
  EXPECT_EQ(MainForm->SaveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_TRUE(MainForm->ShowGrid->shortcut().isEmpty());
  EXPECT_EQ(MainForm->ChooseReferenceModel->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_TRUE(MainForm->Open->shortcut().isEmpty());

  // The menu takes its shortcut before the window's key handler sees it
  // (which saw only the modifiers' own presses).
  Type(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(dialogs->dialogs.size(), 1u);
  EXPECT_EQ(dialogs->dialogs[0].title, "Save to BRM File...");
  EXPECT_NE(MainForm->Label11->text().toStdString(), "83");
  // A key without a shortcut goes through the key handler.
  bool grid = MainForm->ShowGrid->isChecked();
  Type(Qt::Key_Delete);
  EXPECT_EQ(MainForm->ShowGrid->isChecked(), !grid);
  EXPECT_EQ(MainForm->Label11->text().toStdString(), "46");
  Type(Qt::Key_P);
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->PanViewsBut);
  // Copy's own body runs through its item: the paste items are ready.
  ASSERT_EQ(MainForm->CopySelected->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  ASSERT_FALSE(MainForm->PasteSelected->isEnabled());
  Type(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(MainForm->PasteSelected->isEnabled());
  EXPECT_TRUE(MainForm->PasteSelectedtoRange->isEnabled());
}

// Alt with a letter also opens the menu whose caption has it underlined;
// a key bound in the window is the binding's, whether its command has a
// menu item (which shows the key) or not.
TEST_F(KeyDispatchTest, AltBindingsRunInsteadOfOpeningAMenu) {
  WriteKeyFile({{"Select All", "Main", 'E', 0, 1, 0},
                {"Cycle Tools", "Main", 'V', 0, 1, 0},
                {"Select Face Mode", "Skin", 'V', 0, 1, 0}});
  StartEditor();
  BuildFramedBox(MainModel, {"a"});
  ASSERT_EQ(MainForm->SelectAll->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
  ASSERT_EQ(MainForm->CurrentToolButton(), MainForm->SelectBut);
  Type(Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  for (int i = 0; i < MainModel.header.num_xyz; ++i) EXPECT_TRUE(MainModel.display[i].selected) << i;
  Type(Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->MoveBut);
  // Without a binding the letter opens its menu.
  Type(Qt::Key_O, Qt::AltModifier);
  EXPECT_NE(QApplication::activePopupWidget(), nullptr);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

  // The same in the skin editor, with its own section.
  MainForm->EditSkins->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(SkinEditForm->isVisible());
  ASSERT_FALSE(SkinEditForm->SelectFaceBut->isChecked());
  QTest::keyClick(SkinEditForm, Qt::Key_V, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(SkinEditForm->SelectFaceBut->isChecked());
  EXPECT_EQ(MainForm->CurrentToolButton(), MainForm->MoveBut);
}

// The painter's command is bound like any other; the painter's own keys stay
// its own while the same keys are bound in the main window.
TEST_F(KeyDispatchTest, TheSkinPainterOpensFromItsKeyAndKeepsItsOwnKeys) {
  WriteKeyFile({
      {"Skin Painter", "Main", VK_F1 + 4, 0, 0, 0},
      {"Select Mode Face", "Main", 'D', 0, 0, 0},
      {"Pan", "Main", 'P', 0, 0, 0},
  });
  StartEditor();
  Type(Qt::Key_F5);
  ASSERT_TRUE(SkinPainterForm->isVisible());
  SkinPainterForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(SkinPainterForm, 1000));
  QTest::keyClick(SkinPainterForm->ClientArea(), Qt::Key_D);
  EXPECT_TRUE(SkinPainterForm->DrawBut->isChecked());
  QTest::keyClick(SkinPainterForm->ClientArea(), Qt::Key_P);
  EXPECT_TRUE(SkinPainterForm->PanBut->isChecked());
  EXPECT_EQ(SelectionMode, smVertices);
  EXPECT_NE(MainForm->CurrentToolButton(), MainForm->PanViewsBut);
}

TEST_F(KeyDispatchTest, FrameStepsRunFromTheirKeys) {
  WriteKeyFile({{"Next Frame", "Main", VK_RIGHT, 0, 0, 0}, {"Previous Frame", "Main", VK_LEFT, 0, 0, 0}});
  StartEditor();
  BuildFramedBox(MainModel, {"a", "b", "c"});
  Type(Qt::Key_Right);
  EXPECT_EQ(CurrentFrame, 1);
  EXPECT_EQ(MainForm->NameLabel->text().toStdString(), "b");
  Type(Qt::Key_Left);
  Type(Qt::Key_Left);
  EXPECT_EQ(CurrentFrame, 2);  // from the first frame to the last
}

TEST_F(KeyDispatchTest, TheCloseWritesTheBindingsBackWhereTheyWereRead) {
  WriteSettingsFile("registry.ini", "[General]\nKeyFile=My Keys.key\n");
  WriteKeyFile({{"ZOOM IN", "MAIN", VK_OEM_PLUS, 0, 0, 0}, {"Not A Command", "Main", 'Q', 0, 0, 0}}, "my keys.KEY");
  StartEditor();
  float zoom = ViewZoom;
  Type(Qt::Key_Equal);
  EXPECT_GT(ViewZoom, zoom);
  CloseEditor();
  // Under the existing file's spelling, with the registered names.
  EXPECT_FALSE(std::filesystem::exists(settingsDir + "BRV.KEY"));
  EXPECT_EQ(ReadFileBytes(settingsDir + "my keys.KEY").value(), WriteKeyRecords({{"Zoom In", "Main", VK_OEM_PLUS, 0, 0, 0}}));
}

}  // namespace
}  // namespace brv::test
