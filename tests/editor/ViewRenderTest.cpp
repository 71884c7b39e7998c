// The views drawn on Qt's thread pool and one after another give the same
// bytes, and the drawing of a play-back tick: the frame in between, its
// normals, the ticked views, their place on the screen.
#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "EditorFixture.h"
#include "editor/ViewRender.h"
#include "model/Editing.h"
#include "support/TestData.h"

namespace brv::test {
namespace {

// Everything a repaint leaves behind.
struct Drawn {
  std::array<std::vector<uint8_t>, 4> pixels;
  std::array<std::vector<float>, 4> depth;
  QImage screen;
  brv::ProjectedVertices projected;
};

Drawn Capture() {
  Drawn d;
  for (int i = 0; i < 4; ++i) {
    const TDIBitmap8& b = ViewBitmaps[i];
    const size_t n = static_cast<size_t>(b.stride) * static_cast<size_t>(b.rows);
    d.pixels[i].assign(b.bits, b.bits + n);
    d.depth[i].assign(b.zbuffer, b.zbuffer + n);
  }
  d.screen = MainForm->Screen().copy();
  d.projected = ProjectedVerts;
  return d;
}

// Leaves nothing of the last repaint that a repaint could fail to redraw.
void Scramble() {
  for (TDIBitmap8& b : ViewBitmaps) {
    b.Clear(77);
    std::fill(b.zbuffer, b.zbuffer + static_cast<size_t>(b.stride) * static_cast<size_t>(b.rows), 0.5f);
  }
  for (int32_t& x : ProjectedVerts.x) x = -12345;
}

void ExpectSame(const Drawn& serial, const Drawn& parallel) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(serial.pixels[i] == parallel.pixels[i]) << "pixels of bitmap " << i;
    EXPECT_EQ(std::memcmp(serial.depth[i].data(), parallel.depth[i].data(), serial.depth[i].size() * sizeof(float)), 0)
        << "depth of bitmap " << i;
  }
  EXPECT_TRUE(serial.screen == parallel.screen) << "screen";
  EXPECT_EQ(serial.projected.x, parallel.projected.x);
  EXPECT_EQ(serial.projected.y, parallel.projected.y);
  EXPECT_EQ(serial.projected.valid, parallel.projected.valid);
  EXPECT_EQ(std::memcmp(serial.projected.depth.data(), parallel.projected.depth.data(),
                        serial.projected.depth.size() * sizeof(float)),
            0);
}

class ViewRenderTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles();
    CreateWindows(900, 640);
    ASSERT_TRUE(Start());
    Activate();
  }
  // A real animated model with its skin, and the model before it (the same
  // one) as the shown reference model.
  bool OpenAnimatedModel(const std::string& path) {
    dialogs->Answer(path);
    MainForm->Open->trigger();
    QCoreApplication::processEvents();
    dialogs->Answer(path);
    MainForm->ChooseReferenceModel->trigger();
    QCoreApplication::processEvents();
    return MainModel.header.num_frames > 2 && MainModel.header.num_skins > 0 && ReferenceShown != nullptr;
  }
  // Draws the views one after another, then in parallel a few times (threads
  // meet differently each time).
  template <class F>
  void CompareBothWays(const char* what, F draw) {
    SCOPED_TRACE(what);
    MainForm->SetParallelViews(false);
    Scramble();
    draw();
    const Drawn serial = Capture();
    MainForm->SetParallelViews(true);
    for (int round = 0; round < 4; ++round) {
      Scramble();
      draw();
      ExpectSame(serial, Capture());
    }
  }
};

TEST_F(ViewRenderTest, ParallelViewsAreTheBytesOfViewsDrawnOneAfterAnother) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/player.mdl");
  ASSERT_TRUE(OpenAnimatedModel(path));
  // Much of what the renderers draw: ticks, origin, grid, normals, back faces,
  // a face selection, and the 3D view textured and lit.
  for (QAction* a : {MainForm->VertTicks, MainForm->ShowOrigin, MainForm->ShowGrid, MainForm->Draw2DBackfaces})
    if (!a->isChecked()) a->trigger();
  MainForm->AllNorm->trigger();
  MainForm->TextureGourad3D->trigger();
  SelectionMode = smFaces;
  for (int i = 0; i < MainModel.header.num_tris; i += 7) MainModel.tris[i].selected = 1;

  auto paint = [] {
    std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
    MainForm->FormPaint(MainForm);
  };
  CompareBothWays("textured", paint);
  MainForm->FlatShaded3D->trigger();
  CompareBothWays("flat", paint);
  MainForm->Wireframe3D->trigger();
  CompareBothWays("wireframe", paint);

  // A play-back frame between two frames, all views ticked.
  for (QAction* a : {MainForm->PlayCameraXY, MainForm->PlayCameraZY, MainForm->PlayCameraXZ}) a->setChecked(true);
  MainForm->TextureMapped3D->trigger();
  CompareBothWays("play-back frame", [] {
    CurrentFrame = 1;
    MainForm->RenderPlayFrame(1.25, 2);
  });
}

TEST_F(ViewRenderTest, APlayBackFrameDrawsTheTickedViewsOfTheFrameBetween) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/player.mdl");
  ASSERT_TRUE(OpenAnimatedModel(path));
  const int32_t nv = MainModel.header.num_xyz, nt = MainModel.header.num_tris;
  // What the frame 2.25 of the way to frame 5 is, worked out on a copy.
  TCompleteModel want;
  want.Assign(MainModel);
  want.SetDisplayFrame(2.25, 5);
  RecomputeFaceNormals(want, 2);
  TCompleteModel wantReference;
  wantReference.Assign(ReferenceModel);
  wantReference.SetDisplayFrame(2.25, 5);
  RecomputeFaceNormals(wantReference, 2);

  MainForm->PlayCameraZY->setChecked(true);  // only the ZY view of the 2D views
  const uint8_t dirty[4] = {0, 1, 0, 1};
  std::memcpy(ViewDirty, dirty, sizeof dirty);
  const auto before = MainForm->RenderCounts();
  // No event runs while the views are drawn: a timer due at once waits.
  bool timerRan = false;
  QTimer::singleShot(0, MainForm, [&] { timerRan = true; });
  CurrentFrame = 2;
  MainForm->RenderPlayFrame(2.25, 5);
  EXPECT_FALSE(timerRan);
  QCoreApplication::processEvents();
  EXPECT_TRUE(timerRan);

  const auto after = MainForm->RenderCounts();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1] + 1);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[3], before[3] + 1);
  // The dirty flags are left as they were.
  EXPECT_EQ(std::memcmp(ViewDirty, dirty, sizeof dirty), 0);
  for (int32_t i = 0; i < nv; ++i) {
    ASSERT_EQ(MainModel.display[i].x, want.display[i].x) << i;
    ASSERT_EQ(MainModel.display[i].z, want.display[i].z) << i;
    ASSERT_EQ(ReferenceModel.display[i].y, wantReference.display[i].y) << i;
  }
  for (int32_t t = 0; t < nt; ++t) {
    ASSERT_EQ(MainModel.tris[t].normal.x, want.tris[t].normal.x) << t;
    ASSERT_EQ(MainModel.tris[t].normal.y, want.tris[t].normal.y) << t;
    ASSERT_EQ(MainModel.tris[t].centre.z, want.tris[t].centre.z) << t;
  }
  // The picking positions are the 3D render's.
  ASSERT_EQ(ProjectedX, ProjectedVerts.x.data());
  // Each rendered view is on the screen at its place, pixel for pixel.
  const QImage& screen = MainForm->Screen();
  for (int i : {1, 3}) {
    const TDIBitmap8& b = ViewBitmaps[i];
    const QRect r = MainForm->ViewRect(i);
    for (int y = 0; y < b.height; y += 3)
      for (int x = 0; x < b.width; x += 3) {
        const RGBQuad& c = b.colors[*b.PixelAddress(x, y)];
        ASSERT_EQ(screen.pixel(r.x() + x, r.y() + y), qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue))
            << "view " << i << " at " << x << "," << y;
      }
  }
}

// A bitmap of another size than its view's rectangle (the views' bitmaps
// outlive a window: the next window's first paint comes before its layout has
// sized them) is shown within its rectangle only, so that no two views write
// the same pixels of the screen, one after another or at once.
TEST_F(ViewRenderTest, EachViewIsShownWithinItsOwnRectangleOnly) {
  BRV_TESTDATA_FILE(path, "mdl/librequake/player.mdl");
  ASSERT_TRUE(OpenAnimatedModel(path));
  for (bool parallel : {false, true}) {
    SCOPED_TRACE(parallel ? "in parallel" : "one after another");
    MainForm->SetParallelViews(parallel);
    // The XY view's bitmap as large as the whole window, the 3D view's as
    // large as the views' area.
    ViewBitmaps[0].SetSize(MainForm->ClientWidth(), MainForm->ClientHeight());
    ViewBitmaps[3].SetSize(MainForm->ClientWidth(), MainForm->ClientHeight());
    std::fill(std::begin(ViewDirty), std::end(ViewDirty), 1);
    MainForm->FormPaint(MainForm);
    const QImage& screen = MainForm->Screen();
    for (int i = 0; i < 4; ++i) {
      const TDIBitmap8& b = ViewBitmaps[i];
      const QRect r = MainForm->ViewRect(i);
      for (int y = 0; y < std::min(r.height(), b.height); ++y)
        for (int x = 0; x < std::min(r.width(), b.width); ++x) {
          const RGBQuad& c = b.colors[*b.PixelAddress(x, y)];
          ASSERT_EQ(screen.pixel(r.x() + x, r.y() + y), qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue))
              << "view " << i << " at " << x << "," << y;
        }
    }
    // The next layout sizes them again.
    MainForm->ResizeViews();
    ASSERT_EQ(ViewBitmaps[0].width, MainForm->ViewRect(0).width());
  }
}

}  // namespace
}  // namespace brv::test
