#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/TestData.h"
#include "model/Files.h"

namespace fs = std::filesystem;

namespace {
void Put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(Files, AtomicWriteReplacesOnlyWhenComplete) {
  std::string dir = brv::test::MakeTempDir();
  std::string path = dir + "/a.bin";
  ASSERT_TRUE(brv::WriteFileAtomic(path, std::string("first")));
  ASSERT_TRUE(brv::WriteFileAtomic(path, std::string("second")));
  auto bytes = brv::ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  // A folder that cannot be written: the save fails and leaves nothing behind.
  EXPECT_FALSE(brv::WriteFileAtomic(dir + "/missing/b.bin", std::string("x")));
  // A folder in the way of the target is never replaced.
  fs::create_directories(dir + "/sub");
  EXPECT_FALSE(brv::WriteFileAtomic(dir + "/sub", std::string("x")));
  EXPECT_TRUE(fs::is_directory(dir + "/sub"));
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir)) (void)e, ++entries;
  EXPECT_EQ(entries, 2);  // a.bin and sub, no temporary left over
}

TEST(Files, ReadOnlyTakesRegularFiles) {
  std::string dir = brv::test::MakeTempDir();
  EXPECT_FALSE(brv::ReadFileBytes(dir));
  EXPECT_FALSE(brv::ReadFileBytes(dir + "/none"));
  Put(dir + "/x", "abc");
  auto b = brv::ReadFileBytes(dir + "/x");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->size(), 3u);
}

TEST(Files, NamesResolveWithoutCaseAndNeverEscape) {
  std::string dir = brv::test::MakeTempDir();
  Put(dir + "/base/Players/Carrot/Skin.PCX", "p");
  Put(dir + "/secret.txt", "s");
  std::string base = dir + "/base/";
  auto hit = brv::ResolveInFolder(base, "players\\carrot\\skin.pcx");
  ASSERT_TRUE(hit);
  EXPECT_EQ(*hit, dir + "/base/Players/Carrot/Skin.PCX");
  EXPECT_FALSE(brv::ResolveInFolder(base, "../secret.txt"));
  EXPECT_FALSE(brv::ResolveInFolder(base, "players/../../secret.txt"));
  EXPECT_FALSE(brv::ResolveInFolder(base, dir + "/secret.txt"));
  EXPECT_FALSE(brv::ResolveInFolder(base, "c:\\secret.txt"));
  EXPECT_FALSE(brv::ResolveInFolder(base, "players"));  // a folder is not a file
  EXPECT_FALSE(brv::ResolveInFolder(base, ""));
  auto nocase = brv::FindFileNoCase(dir + "/SECRET.TXT");
  ASSERT_TRUE(nocase);
  EXPECT_EQ(*nocase, dir + "/secret.txt");
}

// Skins named by a model: under the game folder, then beside the model as far
// up as the name has folders, then by file name in the model's folder.
TEST(Files, SkinsAreFoundUnderTheGameFolderThenBesideTheModel) {
  const std::string r = brv::test::MakeTempDir();
  const std::string base = r + "/base/";
  Put(base + "players/A/Skin.pcx", "base");
  Put(base + "carrot.pcx", "base carrot");
  Put(r + "/mod/baseq2/models/x/Skin.PCX", "layout");
  Put(r + "/mod/baseq2/models/x/deeper/other.pcx", "o");
  Put(r + "/loose/Carrot.pcx", "loose");
  Put(r + "/loose/secret.pcx", "s");
  Put(r + "/secret.pcx", "s");
  Put(r + "/etc/passwd", "two levels up");
  fs::create_directories(r + "/home/m");
  fs::create_directories(r + "/mod/baseq2/models/x/folder.pcx");
  const std::string layoutModel = r + "/mod/baseq2/models/x/tris.md2";
  const std::string looseModel = r + "/loose/tris.md2";
  struct Case {
    std::string model, name, found;  // found empty: none
  };
  const Case cases[] = {
      {looseModel, "players\\a\\SKIN.PCX", base + "players/A/Skin.pcx"},
      {looseModel, "carrot.pcx", base + "carrot.pcx"},  // the game folder comes first
      {layoutModel, "models/x/skin.pcx", r + "/mod/baseq2/models/x/Skin.PCX"},  // two levels up
      {r + "/mod/baseq2/models/x/sub/../tris.md2", "models/x/skin.pcx", r + "/mod/baseq2/models/x/Skin.PCX"},
      {layoutModel, "models/x/folder.pcx", ""},
      // Three levels would reach baseq2: a name of two folders goes up two.
      {r + "/mod/baseq2/models/x/deeper/tris.md2", "models/x/skin.pcx", ""},
      {looseModel, "players/carrot/carrot.PCX", r + "/loose/Carrot.pcx"},  // by file name
      {r + "/home/m/tris.md2", "etc/passwd", ""},
      {looseModel, "../secret.pcx", ""},
      {looseModel, "models/../secret.pcx", ""},
      {looseModel, r + "/secret.pcx", ""},
      {looseModel, "c:\\loose\\secret.pcx", ""},
      {"", "players/carrot/carrot.pcx", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + " names " + c.name);
    std::optional<std::string> found = brv::FindSkinFile(base, c.model, c.name);
    EXPECT_EQ(found.value_or(""), c.found);
  }
}

TEST(Files, CrLf) {
  EXPECT_EQ(brv::ToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
}
