#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/Files.h"
#include "platform/Folders.h"
#include "support/PlatformAnswers.h"
#include "support/TestData.h"

namespace brv {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(FoldersTest, ProgramFolderIsTheExecutablesFolder) {
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::exists(folder + "test_platform"));
}

TEST(FoldersTest, SettingsFolderFollowsXdgConfigHomeOrHome) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  EXPECT_EQ(SettingsFolder(), env.root + "/config/bravik/");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(SettingsFolder(), env.root + "/.config/bravik/");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFolder(), env.root + "/.config/bravik/");
  EXPECT_FALSE(fs::exists(SettingsFolder()));  // only made when something is written
  EXPECT_TRUE(MakeSettingsFolder());
  EXPECT_TRUE(fs::is_directory(SettingsFolder()));
}

TEST(FoldersTest, DataFilesAreLookedForInSettingsThenProgramFolderInAnyCase) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  // A file only beside the program (a unique name, removed at the end).
  std::string leaf = "Bravik-Test-" + std::to_string(::getpid()) + ".pal";
  std::string inProgram = ProgramFolder() + leaf;
  WriteText(inProgram, "program");
  struct Remove {
    std::string p;
    ~Remove() { std::remove(p.c_str()); }
  } remove{inProgram};

  std::string upper = leaf;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(FindDataFile(upper), inProgram);

  // A copy in the settings folder wins.
  WriteText(SettingsFolder() + leaf, "settings");
  EXPECT_EQ(ReadText(*FindDataFile(upper)), "settings");

  WriteText(SettingsFolder() + "sub/Key.Txt", "k");
  EXPECT_EQ(FindDataFile("SUB\\KEY.TXT"), SettingsFolder() + "sub/Key.Txt");
  EXPECT_EQ(FindDataFile("missing.pal"), std::nullopt);
  EXPECT_EQ(FindDataFile(""), std::nullopt);
  EXPECT_EQ(FindDataFile(SettingsFolder() + "SUB/key.txt"), std::nullopt);  // absolute: only the last name
  EXPECT_EQ(FindDataFile(SettingsFolder() + "sub/KEY.TXT"), SettingsFolder() + "sub/Key.Txt");
}

TEST(FoldersTest, WritePathIsInTheSettingsFolderUnderAnExistingSpelling) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  EXPECT_EQ(DataFileWritePath("BRV.KEY"), SettingsFolder() + "BRV.KEY");
  EXPECT_TRUE(fs::is_directory(SettingsFolder()));
  WriteText(SettingsFolder() + "Brv.key", "old");
  EXPECT_EQ(DataFileWritePath("BRV.KEY"), SettingsFolder() + "Brv.key");
}

TEST(FoldersTest, AbsoluteWritePathKeepsTheSpellingReadAndNeedsNoSettingsFolder) {
  std::string dir = test::MakeTempDir();
  // A settings folder that cannot be made: a file stands where its parent should be.
  test::ScopedSettingsHome env(dir);
  WriteText(dir + "/config", "not a folder");
  WriteText(dir + "/keys/My.Key", "old");
  struct Case {
    std::string name, written;
  };
  const Case cases[] = {
      {dir + "/keys/MY.KEY", dir + "/keys/My.Key"},     // read through the case-insensitive match
      {dir + "\\keys\\my.key", dir + "/keys/My.Key"},  // backslashes are separators
      {dir + "/keys/new.key", dir + "/keys/new.key"},  // no file yet: as named
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindDataFile(c.name).value_or(c.name), c.written) << c.name;
    EXPECT_EQ(DataFileWritePath(c.name), c.written) << c.name;
  }
  EXPECT_EQ(DataFileWritePath("BRV.KEY"), "");  // relative names need the settings folder
}

TEST(RegistryTest, StringValuesPersistInRegistryIni) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  {
    Registry reg;
    EXPECT_EQ(reg.Path(), SettingsFolder() + "registry.ini");
    EXPECT_EQ(reg.ReadString("KeyFile", "BRV.KEY"), "BRV.KEY");
    EXPECT_FALSE(reg.ValueExists("KeyFile"));
    EXPECT_FALSE(fs::exists(SettingsFolder()));  // reading creates nothing
    reg.WriteString("KeyFile", "my keys, v2.key");
    reg.WriteString("PalFile", "QUAKE2.PAL");
    EXPECT_TRUE(reg.Flush());
  }
  EXPECT_TRUE(fs::exists(SettingsFolder() + "registry.ini"));
  Registry again;
  EXPECT_EQ(again.ReadString("KeyFile", "BRV.KEY"), "my keys, v2.key");
  EXPECT_EQ(again.ReadString("palfile"), "QUAKE2.PAL");  // names ignore case
  again.WriteString("PALFILE", "OTHER.PAL");
  EXPECT_TRUE(again.Flush());
  EXPECT_EQ(again.ReadString("PalFile"), "OTHER.PAL");
  std::string ini = ReadText(again.Path());
  EXPECT_NE(ini.find("PalFile="), std::string::npos) << ini;  // the stored name is kept
  EXPECT_EQ(ini.find("PALFILE"), std::string::npos) << ini;
}

TEST(RegistryTest, HandWrittenValuesWithCommasReadAsOneString) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  WriteText(SettingsFolder() + "registry.ini", "[General]\nCFGFile=a,b.cfg\n");
  Registry reg;
  EXPECT_EQ(reg.ReadString("CFGFile"), "a,b.cfg");
}

// A hand-edited file is read as it stands: backslashes and semicolons are
// part of a name, not escapes or comments.
TEST(RegistryTest, HandEditedValuesAreTakenLiterally) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  WriteText(SettingsFolder() + "registry.ini",
            "; my settings\r\n[General]\r\nKeyFile = keys\\my.key \r\nCFGFile=old;new.cfg\r\n"
            "PalFile=\"  spaced.pal \"\r\n# LightFile=commented.lig\r\n[Other]\r\nPaintFile=elsewhere.pai\r\n");
  Registry reg;
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"KeyFile", "keys\\my.key"},     // blanks around dropped, the backslash kept
      {"CFGFile", "old;new.cfg"},      // a semicolon inside a value is no comment
      {"PalFile", "  spaced.pal "},    // quotes keep the blanks
      {"LightFile", "(none)"},         // a comment line holds no value
      {"PaintFile", "(none)"},         // only [General] holds values
  };
  for (const Case& c : cases) EXPECT_EQ(reg.ReadString(c.name, "(none)"), c.value) << c.name;

  // Written values read back the same; the file keeps its other lines.
  EXPECT_TRUE(reg.WriteString("CFGFile", "C:\\cfg\\n.cfg"));
  EXPECT_TRUE(reg.WriteString("LightFile", " lead"));
  EXPECT_FALSE(reg.WriteString("PaintFile", "two\nlines"));
  EXPECT_TRUE(reg.Flush());
  Registry again;
  EXPECT_EQ(again.ReadString("CFGFile"), "C:\\cfg\\n.cfg");
  EXPECT_EQ(again.ReadString("LightFile"), " lead");
  EXPECT_EQ(again.ReadString("PaintFile", "(none)"), "(none)");
  EXPECT_EQ(again.ReadString("KeyFile"), "keys\\my.key");
  std::string ini = ReadText(again.Path());
  EXPECT_NE(ini.find("; my settings"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Other]\nPaintFile=elsewhere.pai"), std::string::npos) << ini;
  // A new value joins the section [General], not the file's last section.
  EXPECT_LT(ini.find("LightFile=\" lead\""), ini.find("[Other]")) << ini;
}

TEST(RegistryTest, ValuesMissingInTheSettingsFileAreReadFromTheProgramFolders) {
  std::string dir = test::MakeTempDir();
  WriteText(dir + "/program/registry.ini", "[General]\nPalFile=SHIPPED.PAL\nLightFile=SHIPPED.LIG\n");
  WriteText(dir + "/settings/registry.ini", "[General]\nPalFile=MINE.PAL\n");
  Registry reg(dir + "/settings/registry.ini", dir + "/program/registry.ini");
  struct Case {
    const char* name;
    const char* value;
    bool exists;
  };
  const Case cases[] = {
      {"PalFile", "MINE.PAL", true},       // the settings folder first
      {"lightfile", "SHIPPED.LIG", true},  // then beside the program, names in any case
      {"KeyFile", "BRV.KEY", false},       // neither: the default
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reg.ReadString(c.name, "BRV.KEY"), c.value) << c.name;
    EXPECT_EQ(reg.ValueExists(c.name), c.exists) << c.name;
  }
  reg.WriteString("LightFile", "MINE.LIG");
  EXPECT_TRUE(reg.Flush());
  EXPECT_EQ(reg.ReadString("LightFile"), "MINE.LIG");
  EXPECT_EQ(ReadText(dir + "/program/registry.ini"), "[General]\nPalFile=SHIPPED.PAL\nLightFile=SHIPPED.LIG\n");
}

TEST(RegistryTest, SettingsFileIsFoundInAnyCase) {
  test::ScopedSettingsHome env(test::MakeTempDir());
  WriteText(SettingsFolder() + "Registry.INI", "[General]\nKeyFile=Other.key\n");
  Registry reg;
  EXPECT_EQ(reg.Path(), SettingsFolder() + "Registry.INI");
  EXPECT_EQ(reg.ReadString("KeyFile", "BRV.KEY"), "Other.key");
}

TEST(RegistryTest, UnwritableFileIsReported) {
  std::string dir = test::MakeTempDir();
  fs::create_directories(dir + "/registry.ini");  // a folder where the file should be
  Registry reg(dir + "/registry.ini");
  reg.WriteString("KeyFile", "x");
  EXPECT_FALSE(reg.Flush());
}

// Damaged or hostile files: junk holds no values and is kept, a file of
// many names is read in one pass, and one larger than any registry file is
// neither read nor written over.
TEST(RegistryTest, JunkManyNamesAndHugeFilesAreReadSafely) {
  std::string dir = test::MakeTempDir();
  std::string junk;
  uint32_t seed = 12345;
  for (int i = 0; i < 65536; ++i) {
    seed = seed * 1103515245u + 12345u;
    junk += static_cast<char>(seed >> 24);
  }
  WriteText(dir + "/junk.ini", junk);
  {
    Registry reg(dir + "/junk.ini");
    EXPECT_EQ(reg.ReadString("KeyFile", "BRV.KEY"), "BRV.KEY");
    EXPECT_TRUE(reg.WriteString("KeyFile", "mine.key"));
    EXPECT_TRUE(reg.Flush());
  }
  EXPECT_EQ(Registry(dir + "/junk.ini").ReadString("KeyFile"), "mine.key");

  std::string many = "[General]\n";
  for (int i = 0; i < 50000; ++i) many += "Name" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  many += "NAME49999=last\n";  // the later of two lines holds, the names in any case
  WriteText(dir + "/many.ini", many);
  Registry reg(dir + "/many.ini");
  EXPECT_EQ(reg.ReadString("Name0"), "0");
  EXPECT_EQ(reg.ReadString("name49999"), "last");

  const std::string huge = dir + "/huge.ini";
  WriteText(huge, "[General]\nKeyFile=big.key\n");
  fs::resize_file(huge, kMaxSettingsFileSize + 1);
  {
    Registry big(huge);
    EXPECT_EQ(big.ReadString("KeyFile", "BRV.KEY"), "BRV.KEY");
    big.WriteString("KeyFile", "x");
    EXPECT_FALSE(big.Flush());
  }
  EXPECT_EQ(fs::file_size(huge), kMaxSettingsFileSize + 1);
}

}  // namespace
}  // namespace brv
