// The preferences file: what a start reads back of what the close wrote, the
// file's chunks as written, and files that do not hold what they claim.
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "CommandsFixture.h"
#include "commands/Preferences.h"
#include "editor/MemoDebug.h"
#include "render/DrawColors.h"

namespace brv::test {
namespace {

// Writes the value low byte first whatever the host's order, so 16 becomes 10 00 00 00 in hex. The
// braces build the string from a list of four characters, so zero bytes are kept and the result is
// always four bytes long.
std::string U32(uint32_t v) {
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
// Appends the terminator explicitly, because a string made from a literal ends before the
// literal's own NUL. Z("Tick") is therefore five bytes.
std::string Z(const std::string& s) { return s + std::string(1, '\0'); }
// The length field counts the payload alone, not the eight bytes of id and length before it.
// Chunk(ckHeader, "xy") is ten bytes and claims two. Cases that need a false length put the fields
// together by hand with U32.
std::string Chunk(uint32_t id, const std::string& payload) {
  return U32(id) + U32(static_cast<uint32_t>(payload.size())) + payload;
}
// The default of 16 is the value the loader accepts; the cases below pass 17 and 1 to have a
// header refused.
std::string Header(uint32_t value = 16) { return Chunk(ckHeader, U32(value)); }
std::string Int(const std::string& name, int32_t v) { return Chunk(ckInt, Z(name) + U32(static_cast<uint32_t>(v))); }
// Copies the bits unchanged, so a NaN or an infinity reaches the file exactly as given.
std::string Float(const std::string& name, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return Chunk(ckFloat, Z(name) + U32(u));
}
// Unlike Int and Float, the name stands outside the chunk: it comes first and a one-byte chunk
// follows it. Colour("Tick", 40) is 5 + 9 = 14 bytes, the slice the default-start test cuts out.
// These entries are only valid inside a ckColorList payload, after its count.
std::string Colour(const std::string& name, uint8_t index) {
  return Z(name) + Chunk(ckByte, std::string(1, char(index)));
}
// The count is written as given and not compared with the names, so a case can claim more names
// than it supplies.
std::string Recent(uint32_t count, const std::vector<std::string>& names) {
  std::string p = U32(count);
  for (const std::string& n : names) p += Z(n);
  return Chunk(ckStringList, p);
}
// After the name and its NUL come four integers and two flag bytes, so the payload is the name's
// length plus 1 + 16 + 2 = 19 bytes.
std::string Form(const std::string& name, int32_t l, int32_t t, int32_t w, int32_t h, bool max, bool top) {
  return Chunk(ckForm, Z(name) + U32(uint32_t(l)) + U32(uint32_t(t)) + U32(uint32_t(w)) + U32(uint32_t(h)) +
                           std::string(1, char(max)) + std::string(1, char(top)));
}

// The chunks of a file: id and, for named entries and windows, the name.
struct ChunkInfo {
  uint32_t id;
  std::string name;
  // Holds the whole payload, with the name and its NUL still at the front; readers of a value must
  // skip them.
  std::string payload;
};
// Splits a file into its chunks by stepping over each one's eight bytes and payload. A chunk that
// claims more than is left ends the walk early, so pos stays short of the file's size and the
// check at the end reports it. Nested chunks, such as those in the colour list, are left inside
// their parent's payload.
std::vector<ChunkInfo> Chunks(const std::vector<uint8_t>& bytes) {
  std::vector<ChunkInfo> out;
  size_t pos = 0;
  while (pos + 8 <= bytes.size()) {
    uint32_t id, len;
    std::memcpy(&id, &bytes[pos], 4);
    std::memcpy(&len, &bytes[pos + 4], 4);
    if (pos + 8 + len > bytes.size()) break;
    std::string payload(bytes.begin() + static_cast<ptrdiff_t>(pos + 8),
                        bytes.begin() + static_cast<ptrdiff_t>(pos + 8 + len));
    // Named chunks are picked out by the order of the ids: everything from ckForm up except the
    // two lists and the header, whose payloads begin with a number instead of a name.
    std::string name = id >= ckForm && id != ckStringList && id != ckColorList && id != ckHeader
                           ? payload.substr(0, payload.find('\0'))
                           : std::string();
    out.push_back({id, name, payload});
    pos += 8 + len;
  }
  EXPECT_EQ(pos, bytes.size()) << "the chunks fill the file";
  return out;
}
// Only for ckInt chunks: the value starts after the name and its NUL, at offset 11 for
// "PanelWidth". Nothing here checks that the payload is that long, so callers look at the id
// first.
int32_t IntOf(const ChunkInfo& c) {
  int32_t v;
  std::memcpy(&v, c.payload.data() + c.name.size() + 1, 4);
  return v;
}

class PreferencesTest : public CommandsTest {};

// What the close writes after a start without preferences: every entry,
// with -1 for the undo limits that are not set.
TEST_F(PreferencesTest, TheFileWrittenAfterADefaultStartHoldsEveryEntry) {
  StartEditor();
  // The close is what writes BRV.CFG, so the file can only be read after it.
  CloseEditor();
  auto bytes = ReadFileBytes(settingsDir + "BRV.CFG");
  ASSERT_TRUE(bytes);
  ASSERT_GE(bytes->size(), 12u);
  // Compared with literal bytes, so this check does not depend on the helpers above: the id, a
  // length of 4, then the value 16.
  EXPECT_EQ(std::vector<uint8_t>(bytes->begin(), bytes->begin() + 12),
            std::vector<uint8_t>({'V', 'M', 'R', 'B', 4, 0, 0, 0, 16, 0, 0, 0}));
  std::vector<ChunkInfo> chunks = Chunks(*bytes);
  // Order counts as well as content, since the loop compares by position. The header and the two
  // lists have empty names because Chunks gives them none.
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {ckHeader, ""},          {ckForm, "MainForm"},     {ckForm, "SkinEditForm"},   {ckForm, "MemoForm"},
      {ckForm, "ModelPropForm"}, {ckForm, "TypeInForm"}, {ckForm, "SkinPainterForm"}, {ckStringList, ""},
      {ckColorList, ""},       {ckChar, "ToolPage"},     {ckString, "BasePath"},     {ckBool, "Grid"},
      {ckFloat, "GPos"},       {ckInt, "UMaxNodes"},     {ckInt, "UMinNodes"},       {ckInt, "UMaxSize"},
      {ckInt, "SMaxNodes"},    {ckInt, "SMinNodes"},     {ckInt, "SMaxSize"},        {ckInt, "PMaxNodes"},
      {ckInt, "PMinNodes"},    {ckInt, "PMaxSize"},      {ckInt, "PanelWidth"}};
  // Must stop the test on a mismatch: the loop uses one index for both lists, and the checks after
  // it use fixed positions.
  ASSERT_EQ(chunks.size(), expected.size());
  for (size_t i = 0; i < chunks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chunks[i].id, expected[i].first);
    EXPECT_EQ(chunks[i].name, expected[i].second);
    if (chunks[i].id == ckInt) {
      EXPECT_EQ(IntOf(chunks[i]), chunks[i].name == "PanelWidth" ? 100 : -1);
    }
  }
  EXPECT_EQ(chunks[1].payload.size(), std::string("MainForm").size() + 19);
  // The memo window was never shown nor placed: it is stored centred on the screen.
  int32_t memo[4];
  // Skips the name and its NUL to reach left, top, width and height. They are copied out because
  // they need not be aligned within the string.
  std::memcpy(memo, chunks[3].payload.data() + std::string("MemoForm").size() + 1, sizeof memo);
  QRect stored(memo[0], memo[1], memo[2], memo[3]);
  EXPECT_EQ(stored.size(), QSize(435, 300));
  EXPECT_EQ(stored.center(), QGuiApplication::primaryScreen()->availableGeometry().center());
  // Five empty recent files, each a lone NUL.
  EXPECT_EQ(chunks[7].payload, U32(5) + std::string(5, '\0'));
  // 22 colours, each its name and a nested byte chunk.
  ASSERT_EQ(chunks[8].payload.substr(0, 4), U32(22));
  // Skips the four-byte count, then takes "Tick" with its NUL (5) and the nested byte chunk (8 +
  // 1).
  EXPECT_EQ(chunks[8].payload.substr(4, 5 + 9), Colour("Tick", kDefaultDrawColors.Tick));
  // A ckChar value is one bare byte, while the ckString value below carries its own NUL.
  EXPECT_EQ(chunks[9].payload, Z("ToolPage") + "M");
  EXPECT_EQ(chunks[10].payload, Z("BasePath") + Z(BasePath));
}

// Everything the file keeps comes back at the next start.
TEST_F(PreferencesTest, AStartRestoresWhatTheCloseWrote) {
  StartEditor();
  // The newest file goes to the front, so adding b and then a puts a in slot 0 and b in slot 1
  // after the restart.
  MainForm->AddRecentFile("/models/b.md2");
  MainForm->AddRecentFile("/models/a.md2");
  DrawColors.Background = 77;
  DrawColors.SelectedSkinVertex = 3;
  BasePath = "/games/q2/baseq2/";
  MainForm->ShowGrid->setChecked(!MainForm->ShowGrid->isChecked());
  // Kept in a local because closing the editor destroys MainForm and its actions.
  bool grid = MainForm->ShowGrid->isChecked();
  // Exactly representable as a float, so it can be compared for equality after the round trip.
  GroundGridHeight = -12.5f;
  MainUndoList.maxNodes = 40;
  MainUndoList.minNodes = 2;
  SkinUndoList.maxSize = 1 << 20;
  PaintUndoList.minNodes = 7;
  PanelWidth = 140;
  MemoForm->setGeometry(30, 40, 300, 200);
  MemoForm->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  MainForm->ToolPageControl->setCurrentWidget(MainForm->ViewSheet);
  CloseEditor();

  InitMainUnitGlobals();
  // The colours and the undo limits outlive the windows. Unless they are put back here, the checks
  // below would find the old values in memory even if the file were never read.
  DrawColors = kDefaultDrawColors;
  for (UndoList* l : {&MainUndoList, &SkinUndoList, &PaintUndoList}) l->maxNodes = l->minNodes = -1, l->maxSize = -1;
  StartEditor();
  EXPECT_EQ(MainForm->RecentFile(0), "/models/a.md2");
  EXPECT_EQ(MainForm->RecentFile(1), "/models/b.md2");
  // The menu items count from one and the slots from zero: slot 1 is filled, so MRUItem2 shows,
  // while slot 2 is empty and MRUItem3 stays hidden.
  EXPECT_TRUE(MainForm->MRUItem2->isVisible());
  EXPECT_FALSE(MainForm->MRUItem3->isVisible());
  EXPECT_EQ(DrawColors.Background, 77);
  EXPECT_EQ(DrawColors.SelectedSkinVertex, 3);
  EXPECT_EQ(BasePath, "/games/q2/baseq2/");
  EXPECT_EQ(MainForm->ShowGrid->isChecked(), grid);
  EXPECT_EQ(GroundGridHeight, -12.5f);
  EXPECT_EQ(MainUndoList.maxNodes, 40);
  EXPECT_EQ(MainUndoList.minNodes, 2);
  // This limit was never set, so -1 must survive the round trip as "not set".
  EXPECT_EQ(MainUndoList.maxSize, -1);
  EXPECT_EQ(SkinUndoList.maxSize, 1 << 20);
  EXPECT_EQ(PaintUndoList.minNodes, 7);
  // The side panel and the views beside it.
  EXPECT_EQ(PanelWidth, 140);
  EXPECT_EQ(MainForm->SidePanel->width(), 140);
  EXPECT_EQ(MainForm->ViewRect(0).left(), 140);
  EXPECT_EQ(MemoForm->geometry(), QRect(30, 40, 300, 200));
  EXPECT_TRUE(MemoForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The tool page is stored, but a start keeps its own.
  EXPECT_NE(MainForm->ToolPageControl->currentWidget(), MainForm->ViewSheet);
}

TEST_F(PreferencesTest, AMaximisedWindowIsStoredWithItsNormalPlacement) {
  StartEditor();
  MainForm->setGeometry(20, 30, 640, 480);
  // Read back before maximising, since this is the placement the file must hold instead of the
  // maximised one.
  QRect normal = MainForm->geometry();
  MainForm->setWindowState(Qt::WindowMaximized);
  QCoreApplication::processEvents();
  ASSERT_TRUE(MainForm->isMaximized());
  CloseEditor();
  auto bytes = ReadFileBytes(settingsDir + "BRV.CFG");
  ASSERT_TRUE(bytes);
  std::vector<ChunkInfo> chunks = Chunks(*bytes);
  ASSERT_GT(chunks.size(), 1u);
  // Form builds a whole chunk; substr(8) drops its id and length to match the stored payload.
  EXPECT_EQ(chunks[1].payload, Form("MainForm", normal.left(), normal.top(), normal.width(), normal.height(), true,
                                    false).substr(8));

  // Read into a window that is not maximised (the fixture sizes the window
  // it starts).
  InitMainUnitGlobals();
  StartEditor();
  ASSERT_FALSE(MainForm->isMaximized());
  // Loads straight into the running windows, so the change to maximised must come from this call.
  EXPECT_EQ(LoadConfigFile(settingsDir + "BRV.CFG"), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(MainForm->isMaximized());
  EXPECT_EQ(MainForm->normalGeometry().size(), normal.size());
}

// Files that are short, claim more than they hold or hold what no window
// can take: read as far as they are sound, never past their end.
TEST_F(PreferencesTest, DamagedOrHostileFilesAreReadSafely) {
  // One started editor serves all the cases, so the loop below has to restore whatever an earlier
  // case may have changed.
  StartEditor();
  const std::string tick = Colour("Tick", 40), bone = Colour("Bone", 41);
  struct Case {
    const char* name;
    std::string bytes;
    // What LoadConfigFile must return: 1 when the walk reaches the end of the file, even if single
    // entries were passed over, and 0 when a header is refused or the chunks themselves break off.
    int result;
    std::function<void()> check;
  };
  // A file of many entries (a hostile one holds hundreds of thousands): the
  // windows take the last value of each.
  std::string many = Header();
  for (int i = 0; i < 2000; ++i)
    many += Form("MemoForm", i % 7, i % 5, 200 + i % 50, 100 + i % 30, i % 2 == 0, false) + Int("PanelWidth", 100 + i % 90) +
            Recent(2, {"r" + std::to_string(i), "s"});
  // The last recent list names one file, so it replaces slot 0 only; slot 1 keeps the "s" of the
  // lists before it, although the count drops to 1.
  many += Form("MemoForm", 11, 12, 210, 120, false, false) + Int("PanelWidth", 123) + Recent(1, {"last.md2"});
  const Case cases[] = {
      {"empty file", "", 1, [] { EXPECT_EQ(MainUndoList.maxNodes, -1); }},
      {"the last of many entries holds", many, 1,
       [] {
         EXPECT_EQ(MemoForm->geometry(), QRect(11, 12, 210, 120));
         EXPECT_FALSE(MemoForm->isMaximized());
         EXPECT_EQ(PanelWidth, 123);
         EXPECT_EQ(MainForm->SidePanel->width(), 123);
         EXPECT_EQ(RecentFileCount, 1);
         EXPECT_EQ(MainForm->RecentFile(0), "last.md2");
         EXPECT_EQ(MainForm->RecentFile(1), "s");
       }},
      {"header alone", Header(), 1, [] { EXPECT_EQ(RecentFileCount, 5); }},
      {"wrong header stops at once", Header(17) + Int("UMaxNodes", 9), 0, [] { EXPECT_EQ(MainUndoList.maxNodes, -1); }},
      {"header too short for its value", Chunk(ckHeader, "xy"), 0, [] {}},
      {"entries before a wrong header stay", Int("UMaxNodes", 9) + Header(1) + Int("UMinNodes", 3), 0,
       [] {
         EXPECT_EQ(MainUndoList.maxNodes, 9);
         EXPECT_EQ(MainUndoList.minNodes, -1);
       }},
      {"chunk longer than the file", Header() + Int("UMaxNodes", 9) + U32(ckInt) + U32(0xFFFFFFFFu) + "UMinNodes", 0,
       [] {
         EXPECT_EQ(MainUndoList.maxNodes, 9);
         EXPECT_EQ(MainUndoList.minNodes, -1);
       }},
      {"bytes too few for a chunk", Header() + Int("UMaxNodes", 9) + "VMR", 0,
       [] { EXPECT_EQ(MainUndoList.maxNodes, 9); }},
      {"names compared without case", Header() + Int("umaxnodes", 12) + Int("PMAXSIZE", 4096), 1,
       [] {
         EXPECT_EQ(MainUndoList.maxNodes, 12);
         EXPECT_EQ(PaintUndoList.maxSize, 4096);
       }},
      {"the later of two entries holds", Header() + Int("SMinNodes", 1) + Int("SMinNodes", 2), 1,
       [] { EXPECT_EQ(SkinUndoList.minNodes, 2); }},
      {"unknown ids and names are skipped", Chunk(36, "anything") + Int("Nothing", 5) + Int("SMaxNodes", 8), 1,
       [] { EXPECT_EQ(SkinUndoList.maxNodes, 8); }},
      {"entry without its value", Header() + Chunk(ckInt, Z("UMaxNodes") + "ab") + Int("UMinNodes", 4), 1,
       [] {
         EXPECT_EQ(MainUndoList.maxNodes, -1);
         EXPECT_EQ(MainUndoList.minNodes, 4);
       }},
      {"name without its end", Header() + Chunk(ckInt, "UMaxNodes"), 1, [] { EXPECT_EQ(MainUndoList.maxNodes, -1); }},
      {"recent files: three", Header() + Recent(3, {"x.md2", "", "z.md2"}), 1,
       [] {
         EXPECT_EQ(RecentFileCount, 3);
         EXPECT_EQ(MainForm->RecentFile(0), "x.md2");
         EXPECT_EQ(MainForm->RecentFile(2), "z.md2");
         EXPECT_TRUE(MainForm->MRUItem3->isVisible());
         EXPECT_FALSE(MainForm->MRUItem2->isVisible());
       }},
      {"recent files: more than the list holds", Header() + Recent(7, {"1", "2", "3", "4", "5", "6", "7"}), 1,
       [] {
         EXPECT_EQ(RecentFileCount, 5);
         EXPECT_EQ(MainForm->RecentFile(4), "5");
       }},
      {"recent files: a count the chunk does not hold", Header() + Recent(0xFFFFFFFFu, {"a", "b"}), 1,
       [] {
         EXPECT_EQ(RecentFileCount, 5);
         EXPECT_EQ(MainForm->RecentFile(0), "");
       }},
      {"colours in their order", Header() + Chunk(ckColorList, U32(2) + tick + bone), 1,
       [] {
         EXPECT_EQ(DrawColors.Tick, 40);
         EXPECT_EQ(DrawColors.Bone, 41);
       }},
      // At Tick's turn the entry is Bone's; at Bone's turn it matches, and
      // Tick's entry after it matches no later colour.
      {"colours out of order stop the rest", Header() + Chunk(ckColorList, U32(3) + bone + tick + Colour("Textured Selection", 42)), 1,
       [] {
         EXPECT_EQ(DrawColors.Tick, kDefaultDrawColors.Tick);
         EXPECT_EQ(DrawColors.Bone, 41);
         EXPECT_EQ(DrawColors.TexturedSelection, kDefaultDrawColors.TexturedSelection);
       }},
      {"colours: a count beyond the table and the chunk", Header() + Chunk(ckColorList, U32(100000) + tick + "Bo"), 1,
       [] { EXPECT_EQ(DrawColors.Tick, 40); }},
      {"colour entry cut inside its byte chunk", Header() + Chunk(ckColorList, U32(1) + Z("Tick") + U32(ckByte)), 1,
       [] { EXPECT_EQ(DrawColors.Tick, kDefaultDrawColors.Tick); }},
      {"grid height", Header() + Float("gpos", 3.5f), 1, [] { EXPECT_EQ(GroundGridHeight, 3.5f); }},
      {"grid height that is no number", Header() + Float("GPos", std::nanf("")) +
                                            Float("GPos", std::numeric_limits<float>::infinity()), 1,
       [] { EXPECT_EQ(GroundGridHeight, 0.0f); }},
      {"panel widths no layout takes", Header() + Int("PanelWidth", -5) + Int("PanelWidth", 0x7FFFFFFF), 1,
       [] { EXPECT_EQ(PanelWidth, 100); }},
      {"base path without its end", Header() + Chunk(ckString, Z("BasePath") + "/no/end"), 1,
       [] { EXPECT_EQ(BasePath, "base/"); }},
      {"window by its name in any case", Header() + Form("memoform", 11, 12, 210, 120, false, false), 1,
       [] { EXPECT_EQ(MemoForm->geometry(), QRect(11, 12, 210, 120)); }},
      {"window placements no screen shows", Header() + Form("MemoForm", 0, 0, 0, 100, false, false) +
                                                Form("MemoForm", 0x7FFFFFF0, 0, 100, 100, false, false) +
                                                Form("MemoForm", 0, 0, 100, -7, false, false),
       1, [] { EXPECT_EQ(MemoForm->geometry(), QRect(5, 6, 300, 200)); }},
      // A file from a larger desktop, or from a screen since removed.
      {"a window larger than the screens is made as large as they are",
       Header() + Form("MemoForm", 0, 0, 10000, 7500, false, false), 1,
       [] {
         const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
         // Makes sure the case really tests shrinking. Inside the lambda a failure leaves only
         // this check, not the whole test.
         ASSERT_LT(screen.width(), 10000);
         EXPECT_EQ(MemoForm->size(), QSize(10000, 7500).boundedTo(screen.size()));
       }},
      {"a window off every screen is centred on the screen", Header() + Form("MemoForm", -20000, 30000, 300, 200, false, false),
       1,
       [] {
         EXPECT_EQ(MemoForm->size(), QSize(300, 200));
         EXPECT_EQ(MemoForm->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
       }},
      {"window chunk cut short", Header() + Chunk(ckForm, Z("MemoForm") + U32(1) + U32(2)), 1,
       [] { EXPECT_EQ(MemoForm->geometry(), QRect(5, 6, 300, 200)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every value the checks look at starts from a known state; otherwise a result left by one
    // case could pass or fail the next.
    for (UndoList* l : {&MainUndoList, &SkinUndoList, &PaintUndoList}) l->maxNodes = l->minNodes = -1, l->maxSize = -1;
    RecentFileCount = 5;
    for (int i = 0; i < 5; ++i) MainForm->SetRecentFile(i, "");
    DrawColors = kDefaultDrawColors;
    GroundGridHeight = 0;
    PanelWidth = 100;
    BasePath = "base/";
    // Differs from every placement in the cases, so finding it unchanged shows that a placement
    // was refused.
    MemoForm->setGeometry(5, 6, 300, 200);
    std::string path = settingsDir + "test.cfg";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    EXPECT_EQ(LoadConfigFile(path), c.result);
    c.check();
  }
  EXPECT_EQ(LoadConfigFile(settingsDir + "missing.cfg"), 0);
  std::string huge = settingsDir + "huge.cfg";
  ASSERT_TRUE(WriteFileAtomic(huge, Header()));
  // Grows the file to one byte over the limit while its start remains a valid header.
  std::filesystem::resize_file(huge, kMaxSettingsFileSize + 1);
  EXPECT_EQ(LoadConfigFile(huge), 0);
}

}  // namespace
}  // namespace brv::test
