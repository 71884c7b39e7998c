// The registry values that name the data files: their defaults, names of
// other files, and what the close and the settings window write back.
#include <QLineEdit>
#include <QToolButton>

#include "CommandsFixture.h"
#include "commands/Settings.h"
#include "platform/Folders.h"
#include "render/DrawColors.h"

namespace brv::test {
namespace {

std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class RegistrySettingsTest : public CommandsTest {};

TEST_F(RegistrySettingsTest, AFirstStartUsesTheDefaultsAndTheCloseWritesThem) {
  StartEditor();
  EXPECT_EQ(PalFileName, "QUAKE2.PAL");
  EXPECT_EQ(LightFileName, "QUAKE2.LIG");
  EXPECT_EQ(PaintFileName, "QUAKE2.PAI");
  EXPECT_EQ(SettingsForm->PrefEdit->text().toStdString(), "BRV.CFG");
  EXPECT_EQ(SettingsForm->KeyboardEdit->text().toStdString(), "BRV.KEY");
  EXPECT_FALSE(std::filesystem::exists(settingsDir + "registry.ini"));  // reading creates nothing
  CloseEditor();
  EXPECT_EQ(ReadText(settingsDir + "registry.ini"),
            "[General]\nKeyFile=BRV.KEY\nCFGFile=BRV.CFG\nPalFile=QUAKE2.PAL\nLightFile=QUAKE2.LIG\nPaintFile=QUAKE2.PAI\n");
  EXPECT_TRUE(std::filesystem::exists(settingsDir + "BRV.CFG"));
  EXPECT_TRUE(std::filesystem::exists(settingsDir + "BRV.KEY"));
}

TEST_F(RegistrySettingsTest, TheRegistryNamesTheFilesRead) {
  // An empty name is as a missing one; hand-written names keep their characters.
  WriteSettingsFile("registry.ini",
                    "[General]\nKeyFile=keys\\mine;1.key\nCFGFile=prefs\\mine.cfg\nPalFile=\nLightFile=OTHER.LIG\n");
  std::filesystem::create_directories(settingsDir + "keys");
  std::filesystem::create_directories(settingsDir + "prefs");
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "OTHER.LIG", ShippedLightTable()));
  WriteKeyFile({{"Restrict X", "Main", 'X', 0, 0, 0}}, "keys/mine;1.key");
  GroundGridHeight = 0;
  ASSERT_TRUE(WriteFileAtomic(settingsDir + "prefs/mine.cfg", std::string("VMRB\4\0\0\0\20\0\0\0", 12) +
                                                                    std::string("\240\0\0\0\11\0\0\0GPos\0\0\0\200\77", 17)));
  StartEditor();
  EXPECT_EQ(PalFileName, "QUAKE2.PAL");
  EXPECT_EQ(LightFileName, "OTHER.LIG");
  EXPECT_EQ(GroundGridHeight, 1.0f);
  EXPECT_TRUE(boxes->boxes.empty());
  bool x = MainForm->XBut->isChecked();
  Type(Qt::Key_X);
  EXPECT_EQ(MainForm->XBut->isChecked(), !x);
  GroundGridHeight = 2.0f;
  CloseEditor();
  // The close writes both files back under their names; the registry keeps them.
  EXPECT_FALSE(std::filesystem::exists(settingsDir + "BRV.CFG"));
  EXPECT_FALSE(std::filesystem::exists(settingsDir + "BRV.KEY"));
  EXPECT_EQ(ReadFileBytes(settingsDir + "keys/mine;1.key").value(), WriteKeyRecords({{"Restrict X", "Main", 'X', 0, 0, 0}}));
  InitMainUnitGlobals();
  StartEditor();
  EXPECT_EQ(GroundGridHeight, 2.0f);
  Registry registry;
  EXPECT_EQ(registry.ReadString("KeyFile"), "keys\\mine;1.key");
  EXPECT_EQ(registry.ReadString("CFGFile"), "prefs\\mine.cfg");
  EXPECT_EQ(registry.ReadString("PalFile"), "QUAKE2.PAL");
}

}  // namespace
}  // namespace brv::test
