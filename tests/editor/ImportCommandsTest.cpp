// File > Import of the real main window: meshes appended as vertices or as
// frames through each reader, the progress window, the report of refused
// files, and frame names read from text files.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>

#include <cstring>
#include <filesystem>

#include "EditorFixture.h"
#include "ProgressRecorder.h"
#include "editor/ImportCommands.h"
#include "formats/MeshFixtures.h"
#include "model/Files.h"
#include "support/TestData.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

// Each test writes its input files into a temporary directory, queues the answer of the file
// dialog, triggers the menu action and then checks the global MainModel, ModelModified and the
// recorded message boxes. The answer has to be queued before the action is triggered, because the
// dialog is asked for while the action runs. WriteBoxPose uses MainModel as its scratch model, so
// a test writes its poses first and builds the model under test afterwards.
class ImportCommandsTest : public StartedEditorTest {
 protected:
  // Returns the full path, so a call can stand inside a case table. The bytes are taken by the
  // length of the string, so a NUL in the text reaches the file.
  std::string Write(const std::string& name, const std::string& text) {
    WriteAll(dir + name, std::vector<uint8_t>(text.begin(), text.end()));
    return dir + name;
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteAll(dir + name, bytes);
    return dir + name;
  }
  // Picks by caption and keeps the recorded order, so a test can count the error messages apart
  // from other boxes.
  std::vector<RecordedBox> Boxes(const std::string& caption) const {
    std::vector<RecordedBox> out;
    for (const RecordedBox& b : boxes->boxes)
      if (b.caption == caption) out.push_back(b);
    return out;
  }
  // Frame 0 of the box scaled by (sx, sy, sz), written by the ASC export.
  std::string WriteBoxPose(const std::string& name, float sx, float sy, float sz) {
    // Starts from a fresh box each time, or the scales of successive poses would multiply. The
    // scaled box stays in MainModel afterwards.
    BuildBoxModel(MainModel, 10, 10, 10);
    for (int i = 0; i < 8; ++i) {
      MainModel.frames[0][i].x *= sx;
      MainModel.frames[0][i].y *= sy;
      MainModel.frames[0][i].z *= sz;
    }
    EXPECT_EQ(MainModel.ExportFrameASC(dir + name, 0), 1);
    return dir + name;
  }

  // The closing slash lets a file name be appended directly. GoogleTest makes a new fixture object
  // for each test, so the tests do not share files.
  const std::string dir = MakeTempDir() + "/";
};

// A right triangle in the plane z = 3 with legs of 3 and 4, so its normal has a proper direction.
// Its three vertices cannot match the eight of the box, which the frame tests rely on.
const std::vector<std::array<float, 3>> kTriangle = {{1, 2, 3}, {4, 2, 3}, {1, 6, 3}};

TEST_F(ImportCommandsTest, AppendFramesAddsEachFileAsAFrameWithProgress) {
  // Each pose is stretched along a different axis, so frames taken in the wrong order or with
  // swapped axes fail the comparison below.
  const std::string poses[3] = {WriteBoxPose("walk1.asc", 2, 1, 1), WriteBoxPose("walk2.asc", 1, 3, 1),
                                WriteBoxPose("walk3.asc", 1, 1, 4)};
  // Writing the poses left the last scaled box in MainModel, so the unscaled one is built again.
  BuildBoxModel(MainModel, 10, 10, 10);
  MainForm->UpdateFrameRangeControls();
  // Cleared after the set-up, so that the 1 checked at the end comes from the import.
  ModelModified = 0;
  // Views far off the model, so that the fit shows.
  ViewCentre[0] = ViewCentre[1] = ViewCentre[2] = 500;
  ViewZoom = 0.01f;

  ProgressRecorder recorder;
  // One answer holding three paths: a single dialog with a multiple selection, not three dialogs.
  dialogs->answers.push_back({poses[0], poses[1], poses[2]});
  Trigger(MainForm->ImportAppendFrames);

  ASSERT_EQ(dialogs->dialogs.size(), 1u);
  const FileDialogOptions& d = dialogs->dialogs[0];
  EXPECT_FALSE(d.save);
  EXPECT_TRUE(d.multiSelect);
  EXPECT_EQ(d.title, "Import File for Editing...");
  EXPECT_EQ(d.defaultExt, "ASC");
  EXPECT_EQ(d.initialDir, BasePath);
  // Every reader's entry, and a last entry that matches any file.
  const std::vector<FileFilter> filters = ParseFileFilter(d.filter);
  ASSERT_EQ(filters.size(), 6u);
  EXPECT_EQ(filters[0].description, "All File Types (*.ASC  *.3DS *.SQF *.LWO)");
  // The names mix upper and lower case, because the patterns have to match whatever the case of
  // the extension.
  for (const char* name : {"a.asc", "b.3DS", "c.Sqf", "d.lwo"}) EXPECT_TRUE(FilterMatches(filters[0], name)) << name;
  EXPECT_FALSE(FilterMatches(filters[0], "e.obj"));
  EXPECT_EQ(filters[5].description, "All Files (*.*)");
  EXPECT_TRUE(FilterMatches(filters[5], "notes.txt"));
  // Each path shown as it is read, the bar at the share done before it.
  const std::string c = "Import Progress";
  // The share is a whole percentage rounded down: with three files, 1/3 gives 33 and 2/3 gives 66.
  // The first entry is the window before a path is shown.
  EXPECT_EQ(recorder.shown,
            (std::vector<ProgressShown>{{c, "-", 0}, {c, poses[0], 0}, {c, poses[1], 33}, {c, poses[2], 66}}));
  // The progress window is shared with saving, so its usual title has to be back once the import
  // is over.
  EXPECT_FALSE(SaveProgressForm->isVisible());
  EXPECT_EQ(SaveProgressForm->windowTitle().toStdString(), "Save Progress");

  ASSERT_EQ(MainModel.header.num_frames, 4);
  // Row f - 1 holds the scale of frame f, since frame 0 is the box that was there before.
  const float scale[3][3] = {{2, 1, 1}, {1, 3, 1}, {1, 1, 4}};
  for (int f = 1; f <= 3; ++f) {
    SCOPED_TRACE(f);
    // A frame is named after its file without folder and extension: walk1.asc gives walk1.
    EXPECT_STREQ(MainModel.frame_names[f].name, ("walk" + std::to_string(f)).c_str());
    for (int i = 0; i < 8; ++i) {
      EXPECT_FLOAT_EQ(MainModel.frames[f][i].x, MainModel.frames[0][i].x * scale[f - 1][0]);
      EXPECT_FLOAT_EQ(MainModel.frames[f][i].y, MainModel.frames[0][i].y * scale[f - 1][1]);
      EXPECT_FLOAT_EQ(MainModel.frames[f][i].z, MainModel.frames[0][i].z * scale[f - 1][2]);
    }
  }
  EXPECT_EQ(MainModel.header.num_xyz, 8);
  // The limits are frame indices, so four frames give a maximum of 3. The lower end of the range
  // is limited by the current value of the upper end, not by the number of frames.
  EXPECT_EQ(MainForm->MaxAnimUpDown->maximum(), 3);
  EXPECT_EQ(MainForm->MinAnimUpDown->maximum(), MainForm->MaxAnimUpDown->value());
  EXPECT_EQ(MainForm->EffectMaxUpDown->maximum(), 3);
  EXPECT_EQ(ModelModified, 1);
  // The box lies around the origin, so fitting the view brings the centre from 500 back to 0.
  EXPECT_NEAR(ViewCentre[0], 0, 1e-4);
  EXPECT_NEAR(ViewCentre[1], 0, 1e-4);
  EXPECT_GT(ViewZoom, 0.01f);
  EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(ImportCommandsTest, CancelledImportsChangeNothing) {
  BuildBoxModel(MainModel, 10, 10, 10);
  ModelModified = 0;
  const std::vector<uint8_t> before = Picture(MainModel);
  for (QAction* item : {MainForm->ImportAppendVerts, MainForm->ImportAppendFrames, MainForm->FrameNamesfromText}) {
    dialogs->Cancel();
    Trigger(item);
  }
  EXPECT_EQ(dialogs->dialogs.size(), 3u);
  EXPECT_EQ(Picture(MainModel), before);
  EXPECT_EQ(ModelModified, 0);
  EXPECT_TRUE(boxes->boxes.empty());
}

// The fixtures of the readers that the corpus lacks, and an extension no
// reader knows.
TEST_F(ImportCommandsTest, AppendVertsGoesToTheReaderOfTheExtension) {
  // The second ASC entry differs from the first in the case of its name. The LWO polygon has four
  // corners and arrives as two triangles. The SQF reader alone hands its vertices over selected.
  const struct {
    std::string path;
    int verts, tris;
    uint8_t selected;  // of the new vertices as the reader hands them over
  } cases[] = {
      {Write("tri.asc", AscObject("tri", kTriangle, {{0, 1, 2}})), 3, 1, 0},
      {Write("TRI.Asc", AscObject("tri", kTriangle, {{0, 1, 2}})), 3, 1, 0},
      {Write("tri.sqf", SqfFile(kTriangle, {{0, 1, 2}})), 3, 1, 1},
      {Write("quad.lwo", LwobFile({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}})), 4, 2, 0},
      {Write("tri.3ds", File3DS(Object3DS("tri", Cat({VertexList3DS(kTriangle), FaceList3DS({{0, 1, 2}})})))), 3, 1,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh box for each case, since the counts below start from its 8 vertices and 12
    // triangles.
    BuildBoxModel(MainModel, 10, 10, 10);
    ModelModified = 0;
    dialogs->Answer(c.path);
    Trigger(MainForm->ImportAppendVerts);
    EXPECT_EQ(MainModel.header.num_xyz, 8 + c.verts);
    EXPECT_EQ(MainModel.header.num_tris, 12 + c.tris);
    // The box holds vertices 0 to 7, so 8 is the first imported one.
    EXPECT_EQ(MainModel.display[8].selected, c.selected);
    EXPECT_EQ(ModelModified, 1);
    EXPECT_EQ(MainForm->TotalLabel->text().toInt(), 8 + c.verts);
    // The new faces got their normals.
    const Vector3& n = MainModel.tris[12].normal;
    // Compares the squared length with 1, so a normal left at zero fails.
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-4f);
    EXPECT_TRUE(boxes->boxes.empty()) << (boxes->boxes.empty() ? "" : boxes->boxes[0].text);
    boxes->boxes.clear();
  }
}

TEST_F(ImportCommandsTest, AppendVertsOfCorpusFiles) {
  const struct {
    const char* file;
    int verts, tris;
  } cases[] = {
      {"3ds/assimp/test1.3ds", 288, 108},
      {"3ds/assimp/cubes_with_alpha.3DS", 130, 60},
      {"lwo/lwob/bluewithcylindrictexz.lwo", 8, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    BRV_TESTDATA_FILE(path, c.file);
    BuildBoxModel(MainModel, 10, 10, 10);
    ModelModified = 0;
    dialogs->Answer(path);
    Trigger(MainForm->ImportAppendVerts);
    EXPECT_EQ(MainModel.header.num_xyz, 8 + c.verts);
    EXPECT_EQ(MainModel.header.num_tris, 12 + c.tris);
    EXPECT_EQ(ModelModified, 1);
    EXPECT_TRUE(boxes->boxes.empty());
  }
}

TEST_F(ImportCommandsTest, AppendVertsKeepsTheEditsOnTheScreen) {
  const std::string file = Write("tri.asc", AscObject("tri", kTriangle, {{0, 1, 2}}));
  BuildBoxModel(MainModel, 10, 10, 10);
  // An edit not yet stored in its frame.
  MainModel.display[0].x = 99;
  MainModel.display[0].selected = 1;
  dialogs->Answer(file);
  Trigger(MainForm->ImportAppendVerts);
  ASSERT_EQ(MainModel.header.num_xyz, 11);
  // The edit has to end up in both the display and frame 0. If the import refilled the display
  // from the frame without storing the edit first, the old x would come back.
  EXPECT_EQ(MainModel.display[0].x, 99);
  EXPECT_EQ(MainModel.frames[0][0].x, 99);
  EXPECT_EQ(MainModel.display[8].x, 1);
}

// Every refused file is named in one message with its reason; the model is
// as it was, though counted as modified.
TEST_F(ImportCommandsTest, RefusedFilesAreReportedAndLeaveTheModel) {
  // The reasons are searched for as parts of the message. Face index 7 is out of range for three
  // vertices, and mesh.obj holds valid ASC text, so it is its extension that gets it refused.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {Write("far.asc", AscObject("far", kTriangle, {{0, 1, 7}})), "A face uses a vertex that is not in the file."},
      {Write("short.asc", "Named object: \"x\"\nTri-mesh, Vertices: 3 Faces: 1\nVertex list:\n"),
       "a count, vertex, face or number is missing"},
      {Write("camera.asc", "Named object: \"camera\"\nDirect light\n"), "an object has no tri-mesh after it"},
      {Write("not.3ds", std::string("this is text")), "Not a 3DS file."},
      {Write("cut.3ds", [] {
         // Dropping the last five bytes leaves chunk lengths that promise more data than the file
         // holds.
         auto b = File3DS(Object3DS("tri", VertexList3DS(kTriangle)));
         b.resize(b.size() - 5);
         return b;
       }()),
       "Unexpected End of file."},
      {Write("bad.sqf", std::string("SQX")), "it is not an SQF file"},
      {dir + "missing.asc", "could not be read"},
      {dir + "missing.lwo", "Could not open file " + dir + "missing.lwo"},
      {Write("mesh.obj", AscObject("tri", kTriangle, {{0, 1, 2}})), "not a mesh file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    BuildBoxModel(MainModel, 10, 10, 10);
    ModelModified = 0;
    const std::vector<uint8_t> before = Picture(MainModel);
    dialogs->Answer(c.path);
    Trigger(MainForm->ImportAppendVerts);
    EXPECT_EQ(Picture(MainModel), before);
    EXPECT_EQ(ModelModified, 1);
    ASSERT_EQ(Boxes("Error").size(), 1u);
    const std::string text = Boxes("Error")[0].text;
    EXPECT_NE(text.find(c.path + ": "), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    boxes->boxes.clear();
  }
}

TEST_F(ImportCommandsTest, AppendFramesReportsEveryFileItDidNotTake) {
  // Written before the box is built below, because it overwrites MainModel.
  const std::string good = WriteBoxPose("good.asc", 2, 2, 2);
  const std::string fewer = Write("fewer.asc", AscObject("tri", kTriangle, {{0, 1, 2}}));
  const std::string sqf = Write("fewer.sqf", SqfFile(kTriangle, {{0, 1, 2}}));
  const std::string lwo = Write("fewer.lwo", LwobFile(kTriangle, {{0, 1, 2}}));
  const std::string text = Write("notes.txt", std::string("walk"));
  BuildBoxModel(MainModel, 10, 10, 10);
  // The good file stands second, so it must be taken although one file before it and three after
  // it are refused.
  dialogs->answers.push_back({fewer, good, sqf, lwo, text});
  Trigger(MainForm->ImportAppendFrames);
  ASSERT_EQ(MainModel.header.num_frames, 2);
  EXPECT_STREQ(MainModel.frame_names[1].name, "good");
  ASSERT_EQ(Boxes("Error").size(), 1u);
  const std::string message = Boxes("Error")[0].text;
  // The message lists refused files only, so the path of the accepted one must not appear.
  EXPECT_EQ(message.find(good), std::string::npos) << message;
  // The ASC and SQF files get the same reason, while the LWO file gets wording of its own.
  for (const std::string& line : {fewer + ": its numbers of vertices and faces differ from the model's",
                                  sqf + ": its numbers of vertices and faces differ from the model's",
                                  lwo + ": Number of Triangles different in file", text + ": not a mesh file"})
    EXPECT_NE(message.find(line), std::string::npos) << message;
  EXPECT_EQ(ModelModified, 1);
}

// ---- Frame names from a text file ----

class FrameNamesTest : public ImportCommandsTest {
 protected:
  // Four frames named frame0 ... frame3, the model unmodified.
  void SetUp() override {
    // The base set-up runs first, so the model assigned next is the one the test sees.
    ImportCommandsTest::SetUp();
    MainModel.Assign(*MakeMeshModel(MeshDescription{kTriangle, {{0, 1, 2}}, 4}));
    ModelModified = 0;
  }
  // Reading stops at 16 characters, the size compared here, so a name without a terminating zero
  // does not run on into other memory.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int f = 0; f < MainModel.header.num_frames; ++f)
      names.emplace_back(MainModel.frame_names[f].name, strnlen(MainModel.frame_names[f].name, 16));
    return names;
  }
};

TEST_F(FrameNamesTest, LinesNameTheFramesInOrder) {
  using N = std::vector<std::string>;
  // Frames beyond the last line keep their old names, and surplus lines are dropped. The control
  // byte case gives its length of 5 because the text holds a NUL, and its literal is split so that
  // the c is not read as part of the hex escape.
  const struct {
    const char* what;
    std::string bytes;
    N names;
  } cases[] = {
      {"CR LF lines", "stand\r\nrun\r\njump\r\n", {"stand", "run", "jump", "frame3"}},
      {"LF lines", "stand\nrun\n", {"stand", "run", "frame2", "frame3"}},
      {"blank lines skipped", "\n\r\nstand\n\n\n\r\nrun\n", {"stand", "run", "frame2", "frame3"}},
      {"a long line cut to 15", "abcdefghijklmnopqrst\nrun\n", {"abcdefghijklmno", "run", "frame2", "frame3"}},
      {"more lines than frames", "a\nb\nc\nd\ne\nf\n", {"a", "b", "c", "d"}},
      {"blanks belong to the name", " two words \n", {" two words ", "frame1", "frame2", "frame3"}},
      {"a tab splits a name", "left\tright\n", {"left", "right", "frame2", "frame3"}},
      {"a byte above 0x7F splits a name", "caf\xE9s\n", {"caf", "s", "frame2", "frame3"}},
      {"the last line without a line break", "stand\nlast", {"stand", "last", "frame2", "frame3"}},
      {"control bytes and NUL", std::string("a\0b\x1f" "c", 5), {"a", "b", "c", "frame3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigned anew for each case, or names set by the case before would pass for the untouched
    // frame2 and frame3.
    MainModel.Assign(*MakeMeshModel(MeshDescription{kTriangle, {{0, 1, 2}}, 4}));
    ModelModified = 0;
    // A text that no case expects, so the check below passes only if the import refreshes the
    // label.
    MainForm->NameLabel->setText("stale");
    dialogs->Answer(Write("names.txt", c.bytes));
    Trigger(MainForm->FrameNamesfromText);
    EXPECT_EQ(Names(), c.names);
    // The last of the 16 bytes stays zero, which is why the long line is cut to 15 characters.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(MainModel.frame_names[f].name[15], 0);
    EXPECT_EQ(ModelModified, 1);
    EXPECT_EQ(MainForm->NameLabel->text().toStdString(), c.names[static_cast<size_t>(CurrentFrame)]);
    EXPECT_TRUE(boxes->boxes.empty());
  }
  const FileDialogOptions& d = dialogs->dialogs.back();
  EXPECT_EQ(d.filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
  EXPECT_EQ(d.defaultExt, "TXT");
  EXPECT_EQ(d.title, "");
  EXPECT_FALSE(d.multiSelect);
}

TEST_F(FrameNamesTest, AFileThatNamesNothingChangesNothing) {
  const std::vector<uint8_t> before = Picture(MainModel);
  // The device /dev/zero delivers zero bytes without end, so it has to be refused rather than read
  // to its end. Empty and blank files can be read but hold no name, so they bring no message.
  const struct {
    std::string path;
    bool refused;
  } cases[] = {
      {dir + "missing.txt", true},
      {dir, true},  // a folder
      {"/dev/zero", true},
      {Write("empty.txt", std::string()), false},
      {Write("blank.txt", std::string("\r\n\n\t\r\n")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    dialogs->Answer(c.path);
    Trigger(MainForm->FrameNamesfromText);
    EXPECT_EQ(Picture(MainModel), before);
    // Unlike a refused mesh import, which still counts the model as modified, this import leaves
    // the flag alone when no name is set.
    EXPECT_EQ(ModelModified, 0);
    if (c.refused) {
      ASSERT_EQ(boxes->boxes.size(), 1u);
      EXPECT_EQ(boxes->boxes[0].text, "Could not open File. Aborting Import.");
      EXPECT_EQ(boxes->boxes[0].caption, "Error");
    } else {
      EXPECT_TRUE(boxes->boxes.empty());
    }
    // Cleared after each case, since a refused one expects exactly one box and the others none.
    boxes->boxes.clear();
  }
}

}  // namespace
}  // namespace brv::test
