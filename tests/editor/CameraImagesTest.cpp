// Tools > Save Camera Animation... in the real main window: the images'
// names and frames, their contents read back by Qt's BMP reader against the
// 3D renderer's own pixels, and the failures.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <filesystem>

#include "FramesFixture.h"
#include "editor/SaveCamera.h"
#include "editor/ViewRender.h"
#include "model/Editing.h"
#include "platform/Cursors.h"
#include "render/Render3D.h"

namespace brv::test {
namespace {

namespace fs = std::filesystem;

// The counter goes before the last dot of the file name, and a dot in a folder name does not
// count: "runs.v2/walk" gets the default ".BMP" after its counter. An extension that is given
// keeps its case. Four digits are a minimum, so 12345 is written in full.
TEST(CameraImageNames, TheCounterHasAtLeastFourDigitsBeforeTheExtension) {
  struct Case {
    const char* base;
    int k;
    const char* path;
  };
  const Case cases[] = {
      {"walk.bmp", 1, "walk0001.bmp"},
      {"/tmp/anim/walk.bmp", 12, "/tmp/anim/walk0012.bmp"},
      {"/tmp/anim/walk.bmp", 999, "/tmp/anim/walk0999.bmp"},
      {"/tmp/anim/walk.bmp", 1000, "/tmp/anim/walk1000.bmp"},
      {"/tmp/anim/walk.bmp", 12345, "/tmp/anim/walk12345.bmp"},
      {"walk", 3, "walk0003.BMP"},
      {"runs.v2/walk", 7, "runs.v2/walk0007.BMP"},
      {"walk.run.Bmp", 2, "walk.run0002.Bmp"},
      {"", 1, "0001.BMP"},
      {"/tmp/anim/", 10, "/tmp/anim/0010.BMP"},
  };
  for (const Case& c : cases) EXPECT_EQ(CameraImagePath(c.base, c.k), c.path) << c.base << " " << c.k;
}

TEST(CameraImageNames, TheRateStepsTenFramesASecond) {
  struct Case {
    int first, last, rate;
    std::vector<int32_t> frames;
  };
  // Step k stands at first + k * 10 / rate, cut down to a whole frame. At 3 a second the steps 0,
  // 3.33 and 6.67 show 0, 3 and 6. The end is judged before the cut: at 20 a second the step at
  // 9.5 is already past frame 9, so 9 comes once. A range that runs backwards gives no frames.
  const Case cases[] = {
      {0, 9, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 9, 20, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9}},
      {0, 9, 5, {0, 2, 4, 6, 8}},
      {0, 9, 3, {0, 3, 6}},  // the fourth would show frame 10
      {4, 4, 10, {4}},
      {6, 2, 10, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CameraImageFrames(c.first, c.last, c.rate), c.frames) << c.first << " ... " << c.last << " at " << c.rate;
}

// Saves through the real menu item and dialog, then compares each image checked with a picture
// rendered here from a copy of the model. Both sides draw with the main window's view options, so
// a change to those between Save and Expected would show as differing pixels.
class CameraImagesTest : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    OpenFrames(10);
    MainForm->FlatShaded3D->trigger();
  }
  // Runs the dialog with these settings; the result it closed with.
  int Save(const std::string& base, int rate, int width, int height) {
    int result = mrNone;
    ModalAnswerer answer([&](ModalForm& f) {
      // The cast to a reference throws if some other modal form shows up, so the settings cannot
      // go to the wrong dialog.
      auto& d = dynamic_cast<TSaveCameraForm&>(f);
      d.FileNameEdit->setText(QString::fromStdString(base));
      d.FRPUpDown->SetPosition(rate);
      d.WidthUpDown->SetPosition(width);
      d.HeightUpDown->SetPosition(height);
      d.OkBut->click();
      return int(mrNone);
    });
    MainForm->SaveCameraAnimation1->trigger();
    // Read only after trigger() has returned, when the dialog has been answered and the run is
    // over.
    result = SaveCameraForm->result();
    return result;
  }
  // The 3D view's picture of one frame as the renderer draws it.
  static std::unique_ptr<TDIBitmap8> Expected(int frame, int width, int height) {
    // A copy takes the frame change, so the main model's displayed frame and any unsaved edit stay
    // as they are.
    TCompleteModel copy;
    copy.Assign(MainModel);
    copy.SetDisplayFrame(frame, -1);
    // Must follow SetDisplayFrame, because the normals depend on the vertices of the frame now
    // displayed.
    RecomputeDisplayFaceNormals(copy);
    auto b = std::make_unique<TDIBitmap8>();
    b->SetSize(width, height);
    b->SetTextureSize(copy.header.skinwidth, copy.header.skinheight);
    b->SetPalette(Palette, 0);
    std::memcpy(b->ShadeTable, ViewBitmaps[3].ShadeTable, sizeof b->ShadeTable);
    // Brings the options up to date before the context and ViewOptions() are read from the main
    // window.
    TMainForm::UpdateViewOptions(MainForm);
    RenderContext context = MainForm->MakeRenderContext();
    ProjectedVertices projected;
    // Projected points go into a local store; the shared ProjectedVerts would otherwise be at
    // risk, and a later test compares it before and after a save.
    context.Projected = &projected;
    context.DisplayBusy = nullptr;
    ModelPassStorage storage;
    Render3DView(*b, copy, MainForm->ViewOptions(), context, storage);
    return b;
  }
  // Reads an image back and checks it shows `frame`.
  static void ExpectImageOf(const std::string& path, int frame, int width, int height) {
    SCOPED_TRACE(path);
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // With an indexed format the pixels can be compared as palette indices, without going through
    // colours.
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    // The rows are stored whole: the width rounded up to a multiple of 4.
    EXPECT_EQ(image.width(), (width + 3) / 4 * 4);
    EXPECT_EQ(image.height(), height);
    ASSERT_EQ(image.colorCount(), 256);
    for (int i : {0, 17, 255}) EXPECT_EQ(image.color(i), qRgb(Palette[3 * i], Palette[3 * i + 1], Palette[3 * i + 2]));
    auto expected = Expected(frame, width, height);
    int differ = 0;
    // Only the requested width is compared: a 250 pixel row is stored as 252, and its last two
    // columns are left out.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (image.pixelIndex(x, y) != *expected->PixelAddress(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
  }
  static std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to compare with a list.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> Numbered(const std::string& stem, int count, const std::string& extension) {
    std::vector<std::string> names;
    // Counts from 1 as the images do; the zero padding keeps these names in the sorted order that
    // Files returns.
    for (int k = 1; k <= count; ++k) names.push_back(CameraImagePath(stem + extension, k));
    return names;
  }
};

TEST_F(CameraImagesTest, ThePlayRangeBecomesOneImagePerStepOfTheRate) {
  struct Case {
    int rate;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {20, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9}},
      {5, {0, 2, 4, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // Each case has its own folder, so the listing holds the images of one rate only.
    const std::string folder = MakeTempDir() + "/";
    EXPECT_EQ(Save(folder + "walk.bmp", c.rate, 250, 150), mrOk);
    ASSERT_EQ(Files(folder), Numbered("walk", int(c.frames.size()), ".bmp"));
    for (size_t k = 0; k < c.frames.size(); ++k)
      ExpectImageOf(folder + CameraImagePath("walk.bmp", int(k + 1)), c.frames[k], 250, 150);
  }
  // Neighbouring frames give different pictures, so the frames above are told apart.
  auto a = Expected(0, 250, 150), b = Expected(1, 250, 150);
  EXPECT_NE(std::memcmp(a->bits, b->bits, size_t(a->stride) * a->rows), 0);
}

TEST_F(CameraImagesTest, ABaseWithoutExtensionOrNameGetsTheDefaults) {
  const std::string folder = MakeTempDir() + "/";
  // The play range now starts at frame 8 of 0 to 9, which leaves two images, the second showing
  // frame 9.
  MainForm->MinAnimEdit->SetPosition(8);
  MainForm->UpdateFrameRangeControls();
  EXPECT_EQ(Save(folder + "run", 10, 64, 48), mrOk);
  EXPECT_EQ(Files(folder), (std::vector<std::string>{"run0001.BMP", "run0002.BMP"}));
  ExpectImageOf(folder + "run0002.BMP", 9, 64, 48);
  // An empty name writes the counter alone into the current folder.
  const fs::path before = fs::current_path();
  const std::string here = MakeTempDir();
  // The current folder belongs to the whole process, so it is put back right after the save,
  // before the checks.
  fs::current_path(here);
  EXPECT_EQ(Save("", 10, 64, 48), mrOk);
  fs::current_path(before);
  EXPECT_EQ(Files(here), (std::vector<std::string>{"0001.BMP", "0002.BMP"}));
}

TEST_F(CameraImagesTest, TheFirstImageThatCannotBeWrittenEndsTheRunWithAMessage) {
  const std::string folder = MakeTempDir() + "/";
  // A folder where the third image belongs: it cannot be replaced by a file.
  fs::create_directory(folder + "walk0003.bmp");
  // The box is answered here, to see the cursor while it shows.
  int hourglass = -1;
  std::vector<RecordedBox> seen;
  // The answerer refers to local variables, so the previous one has to be restored before this
  // test returns.
  MessageAnswerer previous = SetMessageAnswerer([&](const std::string& text, const std::string& caption, int buttons) {
    hourglass = ScreenCursorId();
    seen.push_back({text, caption, buttons});
    return int(IDOK);
  });
  EXPECT_NE(Save(folder + "walk.bmp", 10, 64, 48), mrOk);
  SetMessageAnswerer(std::move(previous));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_NE(seen[0].text.find(folder + "walk0003.bmp"), std::string::npos) << seen[0].text;
  // The hourglass is still up while the box shows; the default cursor is back once the run has
  // ended.
  EXPECT_EQ(hourglass, crHourGlass);
  EXPECT_EQ(ScreenCursorId(), crDefault);
  // The images before it stay; none after it was written.
  EXPECT_EQ(Files(folder), (std::vector<std::string>{"walk0001.bmp", "walk0002.bmp", "walk0003.bmp"}));
  // The second image is frame 1, complete and readable although the run failed right after it.
  ExpectImageOf(folder + "walk0002.bmp", 1, 64, 48);
  // A folder that does not exist fails at the first image.
  seen.clear();
  // The earlier answerer was moved back into place above, so it is fetched again for the second
  // failure.
  previous = SetMessageAnswerer([&](const std::string& text, const std::string& caption, int buttons) {
    seen.push_back({text, caption, buttons});
    return int(IDOK);
  });
  EXPECT_NE(Save(folder + "missing/walk.bmp", 10, 64, 48), mrOk);
  SetMessageAnswerer(std::move(previous));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.find(folder + "missing/walk0001.bmp"), std::string::npos);
}

TEST_F(CameraImagesTest, TheImagesShowTheEditsAndLeaveThe3DViewsPickingAlone) {
  StepToFrame(4);
  for (int i = 0; i < 8; ++i) MainModel.display[i].z *= 1.5f;  // an edit not yet stored
  // Painting projects the edited vertices, so the snapshots below hold what picking uses at this
  // moment.
  MainForm->FormPaint(MainForm);
  const std::vector<int32_t> pickX = ProjectedVerts.x;
  const std::vector<int32_t> pickY = ProjectedVerts.y;
  // The address is kept as well as the contents, to notice a save that leaves ProjectedX pointing
  // at another array.
  const int32_t* pickArray = ProjectedX;
  const std::string folder = MakeTempDir() + "/";
  EXPECT_EQ(Save(folder + "edit.bmp", 10, 300, 200), mrOk);
  // The save has stored the pending edit in frame 4, the fifth frame, which is why image 5 is the
  // one checked next.
  EXPECT_EQ(MainModel.frames[4][0].z, MainModel.display[0].z);
  ExpectImageOf(folder + "edit0005.bmp", 4, 300, 200);
  EXPECT_EQ(ProjectedVerts.x, pickX);
  EXPECT_EQ(ProjectedVerts.y, pickY);
  EXPECT_EQ(ProjectedX, pickArray);
}

TEST_F(CameraImagesTest, TheFileButtonChoosesTheBaseName) {
  ModalAnswerer answer([&](ModalForm& f) {
    auto& d = dynamic_cast<TSaveCameraForm&>(f);
    EXPECT_EQ(d.windowTitle().toStdString(), "SaveCameraForm");
    EXPECT_TRUE(d.FileNameEdit->text().isEmpty());
    // The answer is queued before the click, because the click itself opens the file dialog and
    // needs it there.
    dialogs->Answer(dir + "pick.bmp");
    d.PickFileBut->click();
    EXPECT_EQ(d.FileNameEdit->text().toStdString(), dir + "pick.bmp");
    d.CancelBut->click();
    return int(mrNone);
  });
  MainForm->SaveCameraAnimation1->trigger();
  ASSERT_EQ(dialogs->dialogs.size(), 2u);  // File > Open's, then this one
  const FileDialogOptions& o = dialogs->dialogs[1];
  EXPECT_TRUE(o.save);
  EXPECT_EQ(o.title, "Choose Output Base Filename");
  EXPECT_EQ(o.filter, "Windows Bitmap Files (*.BMP)|*.BMP");
  EXPECT_EQ(o.defaultExt, "BMP");
  // Choosing a name writes nothing by itself, and the dialog was cancelled, so the first image
  // must not exist.
  EXPECT_FALSE(fs::exists(dir + "pick0001.bmp"));
}

}  // namespace
}  // namespace brv::test
