// The paint table file: built and written at the first start (the skin
// painter loads it when the main window's start-up says the palette is in
// place), read at the later ones.
#include <filesystem>

#include "EditorFixture.h"
#include "model/Files.h"
#include "platform/Folders.h"
#include "skins/PaintTable.h"
#include "skins/SkinPainter.h"

namespace brv::test {
namespace {

class PaintTableFileTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles(true, true, false);
  }
  void StartAgain() {
    DestroyForms();
    boxes->boxes.clear();
    InitMainUnitGlobals();
    CreateWindows();
    ASSERT_TRUE(Start());
  }
  std::string TablePath() const { return settingsDir + "QUAKE2.PAI"; }
};

TEST_F(PaintTableFileTest, TheFirstStartBuildsAndWritesItTheNextReadsIt) {
  CreateWindows();
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not find \"QUAKE2.PAI\". file Will be created");
  EXPECT_EQ(boxes->boxes[0].caption, "Error");
  EXPECT_EQ(boxes->boxes[0].buttons, MB_OK);
  std::optional<std::vector<uint8_t>> written = ReadFileBytes(TablePath());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->size(), 33024u);
  EXPECT_EQ(*written, ShippedPaintTable());
  EXPECT_EQ(PaintTable, *written);

  // A marked entry proves that the file, not a new build, is used; one
  // under another case is found.
  std::vector<uint8_t> marked = *written;
  marked[0x1234] ^= 0x5a;
  std::filesystem::remove(TablePath());
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "quake2.pai", marked));
  StartAgain();
  EXPECT_TRUE(boxes->boxes.empty());
  EXPECT_EQ(PaintTable, marked);
}

// Cut short, the file counts as missing: built anew, no entry left unknown.
TEST_F(PaintTableFileTest, AShortFileIsBuiltAnew) {
  ASSERT_TRUE(WriteFileAtomic(TablePath(), std::vector<uint8_t>(1000, 9)));
  CreateWindows();
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(ReadFileBytes(TablePath()).value(), ShippedPaintTable());
  EXPECT_EQ(PaintTable, ShippedPaintTable());
}

TEST_F(PaintTableFileTest, ATableThatCannotBeWrittenIsReportedAndUsed) {
  std::filesystem::create_directories(TablePath());
  CreateWindows();
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes->boxes.size(), 2u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not find \"QUAKE2.PAI\". file Will be created");
  EXPECT_EQ(boxes->boxes[1].text, "Could not write Painting file");
  EXPECT_EQ(boxes->boxes[1].caption, "Error");
  EXPECT_EQ(PaintTable, ShippedPaintTable());
  EXPECT_TRUE(std::filesystem::is_directory(TablePath()));
}

// The name comes from the registry's "PaintFile".
TEST_F(PaintTableFileTest, TheRegistryNamesTheFile) {
  {
    Registry registry;
    ASSERT_TRUE(registry.WriteString("PaintFile", "OTHER.PAI"));
    ASSERT_TRUE(registry.Flush());
  }
  CreateWindows();
  ASSERT_TRUE(Start());
  ASSERT_EQ(boxes->boxes.size(), 1u);
  EXPECT_EQ(boxes->boxes[0].text, "Could not find \"OTHER.PAI\". file Will be created");
  EXPECT_TRUE(std::filesystem::exists(settingsDir + "OTHER.PAI"));
  EXPECT_FALSE(std::filesystem::exists(TablePath()));
}

}  // namespace
}  // namespace brv::test
