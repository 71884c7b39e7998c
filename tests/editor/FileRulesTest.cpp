// The rules of the file commands that need no window: readers by extension,
// the recent-files order and the per-frame export names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/FileCommands.h"

namespace {

using brv::ModelFileKind;

// The kind comes from the text after the last dot that follows the last slash. The dot in
// "/m.md2/a" belongs to a folder and "/m/md2" has none, so both are Unknown, while "/m/a.md2.txt"
// is judged by "txt".
TEST(FileRules, ReaderByExtensionIgnoresCaseAndUsesTheLastDotOfTheFileName) {
  struct Case {
    const char* path;
    ModelFileKind kind;
  } cases[] = {
      {"/m/a.MD2", ModelFileKind::MD2},     {"/m/a.md2", ModelFileKind::MD2},
      {"/m/a.Brm", ModelFileKind::BRM},     {"/m/tek.MDL", ModelFileKind::MDL},
      {"/m/a.txt", ModelFileKind::Unknown}, {"/m/a.md2.txt", ModelFileKind::Unknown},
      {"/m.md2/a", ModelFileKind::Unknown}, {"/m/md2", ModelFileKind::Unknown},
      {"", ModelFileKind::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(brv::ModelFileKindOf(c.path), c.kind) << c.path;
  EXPECT_EQ(brv::MergeTypeOf(ModelFileKind::BRM), 0);
  EXPECT_EQ(brv::MergeTypeOf(ModelFileKind::MDL), 1);
  EXPECT_EQ(brv::MergeTypeOf(ModelFileKind::MD2), 2);
  // Unknown maps to -1, outside the 0 to 2 of the readable kinds, so it cannot be taken for one of
  // them.
  EXPECT_EQ(brv::MergeTypeOf(ModelFileKind::Unknown), -1);
}

TEST(FileRules, RecentFilesMoveToTheFrontAndTheSixthDropsTheOldest) {
  std::string list[5];
  // An empty string marks a free slot, so a fresh array counts as no files.
  EXPECT_EQ(brv::CountLeadingRecentFiles(list), 0);
  for (const char* p : {"a", "b", "c", "d", "e"}) brv::PushRecentFile(list, p);
  EXPECT_EQ(brv::CountLeadingRecentFiles(list), 5);
  EXPECT_EQ(list[0], "e");
  EXPECT_EQ(list[4], "a");

  // Entry 3 ("b") moves to the front, entries 0..2 move down, entry 4 stays.
  brv::PushRecentFile(list, "b");
  EXPECT_EQ((std::vector<std::string>(list, list + 5)), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
  // Already in front: nothing moves.
  brv::PushRecentFile(list, "b");
  EXPECT_EQ(list[1], "e");
  // Case matters; a sixth distinct file drops the oldest.
  brv::PushRecentFile(list, "B");
  // "B" matches no entry, so all five move down one and "a" falls out of slot 4.
  EXPECT_EQ((std::vector<std::string>(list, list + 5)), (std::vector<std::string>{"B", "b", "e", "d", "c"}));

  std::string gap[5] = {"x", "", "y", "", ""};
  // The count stops at the first empty entry, so "y" behind the gap is left out.
  EXPECT_EQ(brv::CountLeadingRecentFiles(gap), 1);
  // The caption shows the index plus one, and the ampersand makes that digit the menu shortcut
  // key.
  EXPECT_EQ(brv::RecentItemCaption(2, "/m/a.md2"), "&3  /m/a.md2");
}

// The width follows the frame count, not the highest index: 10 frames end at index 9 yet use two
// digits, giving "09". The zero padding keeps the exported names in frame order when sorted as
// text.
TEST(FileRules, FrameNumbersHaveTheDigitsOfTheFrameCount) {
  struct Case {
    int frames, frame;
    const char* text;
  } cases[] = {{1, 0, "0"},      {5, 4, "4"},       {9, 8, "8"},       {10, 0, "00"},    {10, 9, "09"},
               {99, 98, "98"},   {100, 0, "000"},   {100, 99, "099"},  {999, 10, "010"}, {1000, 5, "0005"},
               {2048, 999, "0999"}, {2048, 2047, "2047"}};
  for (const Case& c : cases)
    EXPECT_EQ(brv::FrameNumberText(c.frame, brv::ExportDigitCount(c.frames)), c.text) << c.frames << " " << c.frame;
}

TEST(FileRules, PerFrameNamesStayInTheChosenFolder) {
  char name[16] = {};
  EXPECT_EQ(brv::PerFrameExportBase("/out/run.asc", true), "/out/run");
  EXPECT_EQ(brv::PerFrameExportBase("/out/run.asc", false), "/out/");
  // The dot in "out.d" is part of the folder, so nothing is cut off.
  EXPECT_EQ(brv::PerFrameExportBase("/out.d/run", true), "/out.d/run");
  std::strcpy(name, "stand1");
  // With true the frame number is appended to the base and the frame's name is ignored; with false
  // the name is used and the number is ignored.
  EXPECT_EQ(brv::PerFrameExportPath("/out/run", true, 4, 5, name, ".ASC"), "/out/run4.ASC");
  EXPECT_EQ(brv::PerFrameExportPath("/out/", false, 4, 5, name, ".3DS"), "/out/stand1.3DS");

  // Each slash or backslash becomes one underscore and each pair of dots becomes two, so the
  // length stays the same and no name can lead to another folder. Pairs are taken from the left:
  // "a...b" keeps its third dot, and a single dot as in "ok.1" stays.
  struct Case {
    const char* frame;
    const char* file;
  } cases[] = {{"../../etc/x", "______etc_x"}, {"a\\b", "a_b"}, {"/abs", "_abs"}, {"..", "__"},
               {"a...b", "a__.b"},          {"ok.1", "ok.1"}};
  for (const Case& c : cases) {
    std::memset(name, 0, sizeof name);
    // Copying at most 15 characters into the zeroed field leaves its last byte as the terminator.
    std::strncpy(name, c.frame, 15);
    EXPECT_EQ(brv::SafeFrameFileName(name), c.file) << c.frame;
  }
  // A name that fills the field without its terminator is read to 16 bytes only.
  std::memset(name, 'z', sizeof name);
  EXPECT_EQ(brv::SafeFrameFileName(name), std::string(16, 'z'));
}

}  // namespace
