// The game's files as the game finds them: pak members read by position,
// hostile paks passed over, and the palette of the colour map.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "FileFixtures.h"
#include "formats/GameFolder.h"
#include "render/DIBitmap8.h"
#include "support/GameFiles.h"
#include "support/TestData.h"

namespace brv::test {
namespace {

namespace fs = std::filesystem;

// Written in lower case; the tests store the file under other spellings to show that case does not
// matter.
const std::string kColormap = "pics/colormap.pcx";

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A good pak to spoil: one other member, then the colour map.
std::vector<uint8_t> TwoMemberPak() {
  // The colour map comes second, so the first entry can be damaged alone, and its own entry starts
  // 64 bytes into the directory.
  return MakePak({{"pics/other.pcx", Bytes("other")}, {kColormap, Bytes("the map")}});
}

TEST(Pak, MembersAreFoundByTheirWholeNameInAnyCase) {
  const std::string dir = MakeTempDir();
  // The first two names contain the wanted one with something added behind or before it, so a
  // match on part of a name would return the wrong bytes. Two entries match in full, and the
  // earlier one must win. The last name fills all 56 bytes of its field and leaves no room for a
  // closing zero.
  WriteAll(dir + "/a.pak", MakePak({{"pics/colormap.pcx.bak", Bytes("bak")},
                                    {"xpics/colormap.pcx", Bytes("x")},
                                    {"PICS/Colormap.PCX", Bytes("the map")},
                                    {kColormap, Bytes("a later one")},
                                    {std::string(56, 'n'), Bytes("a name filling its field")}}));
  EXPECT_EQ(ReadPakMember(dir + "/a.pak", kColormap, 100), Bytes("the map"));
  EXPECT_EQ(ReadPakMember(dir + "/a.pak", std::string(56, 'N'), 100), Bytes("a name filling its field"));
  EXPECT_FALSE(ReadPakMember(dir + "/a.pak", "pics/colormap", 100));
  // The member has 7 bytes, one more than the limit given.
  EXPECT_FALSE(ReadPakMember(dir + "/a.pak", kColormap, 6));  // larger than asked for
  EXPECT_FALSE(ReadPakMember(dir + "/missing.pak", kColormap, 100));
}

TEST(Pak, DamagedPaksAndEntriesArePassedOver) {
  // One way to damage the good pak, and whether the colour map must still come out of it.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    bool found;  // the colour map is still read
  };
  // Field offsets: header 4 directory offset, 8 directory length; the second
  // entry's offset and length at dir + 64 + 56 and dir + 64 + 60.
  auto dir = [](const std::vector<uint8_t>& p) { return static_cast<size_t>(GetI32(p, 4)); };
  const Case cases[] = {
      {"as made", [](std::vector<uint8_t>&) {}, true},
      {"not a pak", [](std::vector<uint8_t>& p) { p[0] = 'Q'; }, false},
      {"cut inside the header", [](std::vector<uint8_t>& p) { p.resize(10); }, false},
      {"directory beyond the file", [&](std::vector<uint8_t>& p) { PutI32(p, 4, GetI32(p, 4) + 64); }, false},
      {"directory cut short", [&](std::vector<uint8_t>& p) { p.pop_back(); }, false},
      {"directory length not a multiple of 64",
       [](std::vector<uint8_t>& p) {
         // The extra byte keeps a directory of 129 bytes inside the file, so that only its length,
         // 2 x 64 + 1, can be the reason for refusing it.
         p.push_back(0);
         PutI32(p, 8, 129);
       },
       false},
      {"negative directory offset", [](std::vector<uint8_t>& p) { PutI32(p, 4, -64); }, false},
      {"negative directory length", [](std::vector<uint8_t>& p) { PutI32(p, 8, -128); }, false},
      {"directory offset and length past 2^31 together",
       [](std::vector<uint8_t>& p) { PutI32(p, 4, 0x7fffffc0); }, false},
      {"entry beyond the file", [&](std::vector<uint8_t>& p) { PutI32(p, dir(p) + 124, 1 << 20); }, false},
      {"entry starting beyond the file",
       [&](std::vector<uint8_t>& p) { PutI32(p, dir(p) + 120, static_cast<int32_t>(p.size())); }, false},
      {"entry of negative offset", [&](std::vector<uint8_t>& p) { PutI32(p, dir(p) + 120, -1); }, false},
      {"entry of negative length", [&](std::vector<uint8_t>& p) { PutI32(p, dir(p) + 124, -7); }, false},
      {"the other entry damaged", [&](std::vector<uint8_t>& p) { PutI32(p, dir(p) + 60, 1 << 30); }, true},
      {"a directory of no entries", [](std::vector<uint8_t>& p) { PutI32(p, 8, 0); }, false},
  };
  // Every case writes over the same file, and each starts from a fresh good pak.
  const std::string path = MakeTempDir() + "/pak0.pak";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> pak = TwoMemberPak();
    c.spoil(pak);
    WriteAll(path, pak);
    std::optional<std::vector<uint8_t>> got = ReadPakMember(path, kColormap, 1 << 20);
    EXPECT_EQ(got.has_value(), c.found);
    // The check on got keeps a failed read from being dereferenced, as the expectation above does
    // not end the test.
    if (c.found && got) {
      EXPECT_EQ(*got, Bytes("the map"));
    }
  }
}

// A pak is read by position: one far larger than any file read whole gives
// its member (the file is sparse, so it takes no room).
TEST(Pak, AHugePakIsReadByPosition) {
  const std::string path = MakeTempDir() + "/pak0.pak";
  const int32_t offset = 0x7ff00000;  // 2 GiB less 1 MiB, twice what a file read whole may hold
  std::vector<uint8_t> member = Bytes("far away");
  // Header, then the directory at the end, the member just before it.
  std::vector<uint8_t> head = MakePak({});
  // The directory follows the 8-byte member directly. Both offsets still fit in a signed 32-bit
  // field: 0x7ff00000 + 8 + 64 is below 2^31.
  PutI32(head, 4, offset + static_cast<int32_t>(member.size()));
  PutI32(head, 8, 64);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::string name = kColormap;
  // The name field is 56 bytes, padded with zeros; growing the entry to 64 then makes room for the
  // offset at 56 and the length at 60.
  name.resize(56, '\0');
  std::vector<uint8_t> entry(name.begin(), name.end());
  entry.resize(64);
  PutI32(entry, 56, offset);
  PutI32(entry, 60, static_cast<int32_t>(member.size()));
  // Writing at chosen positions leaves a hole between header and member, which is what makes the
  // file sparse.
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::pwrite(fd, member.data(), member.size(), offset), static_cast<ssize_t>(member.size()));
  ASSERT_EQ(::pwrite(fd, entry.data(), entry.size(), offset + static_cast<off_t>(member.size())), 64);
  ::close(fd);
  // Makes sure that the file really has its full apparent size, without which the read below would
  // prove nothing.
  ASSERT_GT(fs::file_size(path), 2000000000u);
  EXPECT_EQ(ReadPakMember(path, kColormap, 100), member);
}

TEST(GameFolder, FilesAreFoundAsTheGameFindsThem) {
  // Three different palettes, so that the one returned tells which file it was read from.
  const std::array<uint8_t, 768> pal = MadePalette(1), pal9 = MadePalette(9), pal0 = MadePalette(0);
  struct Case {
    const char* what;
    std::function<void(const std::string& game)> make;
    const std::array<uint8_t, 768>* palette;  // null: none
  };
  auto pak = [](const std::string& file, const std::array<uint8_t, 768>& p) {
    WriteAll(file, MakePak({{kColormap, ColormapPcx(p)}}));
  };
  // Folder and file are spelled with capitals, so the loose file too is found only if case is
  // ignored.
  auto loose = [&](const std::string& game) {
    fs::create_directories(game + "/Pics");
    WriteAll(game + "/Pics/ColorMap.pcx", ColormapPcx(pal));
  };
  // The cases fix the order of search: paks come before the loose file, and a higher pak number
  // before a lower one. A pak that is damaged or lacks the colour map lets the search go on.
  const Case cases[] = {
      {"loose", loose, &pal},
      {"in pak0", [&](const std::string& g) { pak(g + "/pak0.pak", pal0); }, &pal0},
      {"a pak before the loose file", [&](const std::string& g) { loose(g); pak(g + "/PAK0.PAK", pal0); }, &pal0},
      {"pak9 before pak0",
       [&](const std::string& g) {
         pak(g + "/pak0.pak", pal0);
         pak(g + "/pak9.pak", pal9);
       },
       &pal9},
      {"a damaged pak passed over",
       [&](const std::string& g) {
         pak(g + "/pak0.pak", pal0);
         std::vector<uint8_t> bad = MakePak({{kColormap, ColormapPcx(pal9)}});
         // 70 is not a multiple of 64, so pak9 is refused as a whole and pak0 has to answer.
         PutI32(bad, 8, 70);
         WriteAll(g + "/pak9.pak", bad);
       },
       &pal0},
      {"a pak without it",
       [&](const std::string& g) {
         WriteAll(g + "/pak0.pak", MakePak({{"pics/other.pcx", ColormapPcx(pal9)}}));
         loose(g);
       },
       &pal},
      {"a colour map without its palette marker",
       [&](const std::string& g) {
         std::vector<uint8_t> map = ColormapPcx(pal);
         // The palette is the last 768 bytes and its marker the byte before them, hence 769 from
         // the end.
         map[map.size() - 769] = 0;
         WriteAll(g + "/pak0.pak", MakePak({{kColormap, map}}));
       },
       nullptr},
      {"nothing", [](const std::string&) {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that no pak or loose file of an earlier case can be found.
    const std::string game = MakeTempDir() + "/baseq2";
    fs::create_directories(game);
    c.make(game);
    std::optional<std::array<uint8_t, 768>> got = ReadGamePalette(game + "/");
    // Whether a palette is found has to agree before the two are compared, as a null palette
    // pointer means none.
    ASSERT_EQ(got.has_value(), c.palette != nullptr);
    if (got) {
      EXPECT_EQ(*got, *c.palette);
    }
  }
}

TEST(GameFolder, APcxPaletteIsTheBytesAfterItsFinalMarker) {
  const std::array<uint8_t, 768> pal = MadePalette(3);
  std::vector<uint8_t> pcx = ColormapPcx(pal);
  EXPECT_EQ(PcxPalette(pcx.data(), pcx.size()), pal);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  };
  // Each case changes one thing in a good file. The last keeps 100 bytes of the front and the 769
  // of marker and palette: 869 bytes with the marker in place, but fewer than the 128 + 769 that a
  // whole header and palette need.
  const Case refused[] = {
      {"no marker", [](std::vector<uint8_t>& p) { p[p.size() - 769] = 11; }},
      {"not a PCX", [](std::vector<uint8_t>& p) { p[0] = 11; }},
      {"not 8 bits a pixel", [](std::vector<uint8_t>& p) { p[3] = 4; }},
      {"too short for header and palette", [](std::vector<uint8_t>& p) { p.erase(p.begin() + 100, p.end() - 769); }},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> spoilt = pcx;
    c.spoil(spoilt);
    EXPECT_FALSE(PcxPalette(spoilt.data(), spoilt.size()));
  }
}

}  // namespace
}  // namespace brv::test
