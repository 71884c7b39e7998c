// The mouse tools, driven by mouse events on the real view area: what a press
// chooses, what a drag does and what a release records.
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <numbers>
#include <vector>

#include "EditorFixture.h"
#include "editor/DragPanel.h"
#include "editor/ViewRender.h"
#include "model/ModelUndo.h"
#include "platform/Folders.h"
#include "render/DrawColors.h"
#include "support/TestModels.h"

namespace brv::test {
namespace {

int BitmapOf(uint8_t view) { return view == vwXY ? 0 : view == vwZY ? 1 : view == vwXZ ? 2 : 3; }

class MouseToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallDataFiles();
    // Views of 300 x 219 pixels: an area of 600 x 438 beside the side panel
    // and above the bottom panel.
    CreateWindows(700, 508);
    ASSERT_TRUE(Start());
    boxes->boxes.clear();
    ViewCentre[0] = ViewCentre[1] = ViewCentre[2] = 0;
    ViewZoom = 1;
  }

  static QWidget* Views() { return MainForm->centralWidget(); }

  // The window point at pixel offset (u, v) from a view's centre.
  static QPoint Offset(uint8_t view, int u, int v) {
    QRect r = MainForm->ViewRect(BitmapOf(view));
    return QPoint(r.x() + (r.width() >> 1) + u, r.y() + (r.height() >> 1) + v);
  }
  // The window point of a model point in a 2D view (whole pixels expected).
  static QPoint At(uint8_t view, float x, float y, float z) {
    const float cx = ViewCentre[0], cy = ViewCentre[1], cz = -ViewCentre[2], k = ViewZoom;
    switch (view) {
      case vwXY: return Offset(view, int(std::lround((y - cy) * k)), int(std::lround((x - cx) * k)));
      case vwXZ: return Offset(view, int(std::lround(-(x - cx) * k)), int(std::lround(-(z - cz) * k)));
      default: return Offset(view, int(std::lround((y - cy) * k)), int(std::lround(-(z - cz) * k)));
    }
  }
  // Where the last 3D pass put a vertex.
  static QPoint Projected(int i) {
    EXPECT_TRUE(ProjectedVerts.Projected(i));
    return Offset(vw3D, ProjectedVerts.x[size_t(i)], ProjectedVerts.y[size_t(i)]);
  }

  static void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers mods) {
    QMouseEvent e(type, QPointF(p), QPointF(Views()->mapToGlobal(p)), button, held, mods);
    QCoreApplication::sendEvent(Views(), &e);
  }
  static void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {},
                    Qt::MouseButtons alsoHeld = {}) {
    Send(QEvent::MouseButtonPress, p, b, alsoHeld | b, mods);
  }
  static void MoveTo(QPoint p, Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    Send(QEvent::MouseMove, p, Qt::NoButton, held, mods);
  }
  static void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton, mods);
  }
  static void Click(QPoint p, Qt::KeyboardModifiers mods = {}) {
    Press(p, Qt::LeftButton, mods);
    Release(p, Qt::LeftButton, mods);
  }
  // A drag from one point to another in `steps` equal moves.
  static void Drag(QPoint from, QPoint to, int steps = 1, Qt::MouseButton b = Qt::LeftButton,
                   Qt::KeyboardModifiers mods = {}) {
    Press(from, b, mods);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * i / steps, b, mods);
    Release(to, b, mods);
  }

  // Chooses a tool as a user does (a click on the current tool would go back
  // to the one before it).
  static void Choose(QToolButton* tool) {
    if (MainForm->CurrentToolButton() != tool) tool->click();
  }
  // The tool buttons all up but `tool` (none for null), as if chosen.
  static void UseTool(QToolButton* tool) {
    for (QToolButton* b : {MainForm->PanViewsBut, MainForm->SelectBut, MainForm->MoveBut, MainForm->RotateBut,
                           MainForm->ScaleBut, MainForm->CreateVertexBut, MainForm->BuildFaceBut})
      b->setChecked(b == tool);
  }
  // A model of the given vertex positions (and triangles), one frame unless asked.
  static void Model(const std::vector<std::array<float, 3>>& verts, const std::vector<std::array<int16_t, 3>>& tris = {},
                    int frames = 1) {
    MeshDescription mesh;
    mesh.verts = verts;
    mesh.tris = tris;
    mesh.frames = frames;
    BuildMesh(MainModel, mesh);
    RecomputeFaceNormals(MainModel, 0);
  }
  static std::vector<int> SelectedVertices() {
    std::vector<int> s;
    for (int i = 0; i < MainModel.header.num_xyz; ++i)
      if (MainModel.display[i].selected) s.push_back(i);
    return s;
  }
  static std::vector<int> SelectedFaces() {
    std::vector<int> s;
    for (int i = 0; i < MainModel.header.num_tris; ++i)
      if (MainModel.tris[i].selected) s.push_back(i);
    return s;
  }
  static void SelectNothing() {
    for (int i = 0; i < MainModel.header.num_xyz; ++i) MainModel.display[i].selected = 0;
    for (int i = 0; i < MainModel.header.num_tris; ++i) MainModel.tris[i].selected = 0;
  }
  static std::string Text(QLabel* l) { return l->text().toStdString(); }
  static void SaveShot(const char* name) {
    QImage shot = MainForm->grab().toImage();
    std::string folder = ProgramFolder() + "artefacts";
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_TRUE(shot.save(QString::fromStdString(folder + "/" + name)));
  }
  // Pixels of the rubber band's colour in a view as the screen shows it.
  static int GuidePixels(uint8_t view) {
    const RGBQuad& c = ViewBitmaps[0].colors[DrawColors.SelectBox];
    const QRgb guide = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
    QRect r = MainForm->ViewRect(BitmapOf(view)).adjusted(1, 1, -1, -1);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += MainForm->Screen().pixel(x, y) == guide;
    return n;
  }
};

// ---- Press ----

TEST_F(MouseToolsTest, ThePressChoosesTheActionFromTheToolTheSelectionAndTheKeys) {
  Model({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 5}}, {{0, 1, 2}, {2, 1, 3}});
  // The centre of the 2D views at z = 3.
  ViewCentre[2] = -3;
  struct Case {
    const char* name;
    QToolButton* tool;
    bool selected;
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    uint8_t before;
    uint8_t state;
    float total;  // every component of DragTotal
    float depth;  // DownPoint.z
  };
  const Case cases[] = {
      {"Move", MainForm->MoveBut, true, Qt::LeftButton, {}, tsIdle, tsMove, 0, 3},
      {"Move with nothing selected", MainForm->MoveBut, false, Qt::LeftButton, {}, tsIdle, tsSelect, 0, 3},
      {"Move with Alt", MainForm->MoveBut, true, Qt::LeftButton, Qt::AltModifier, tsIdle, tsDeselect, 0, 3},
      {"Move with Ctrl", MainForm->MoveBut, true, Qt::LeftButton, Qt::ControlModifier, tsIdle, tsSelect, 0, 3},
      {"Rotate", MainForm->RotateBut, true, Qt::LeftButton, {}, tsIdle, tsRotate, 0, 3},
      // The depth of a scale is the selection centre's.
      {"Scale", MainForm->ScaleBut, true, Qt::LeftButton, {}, tsIdle, tsScale, 1, 5},
      {"Select", MainForm->SelectBut, false, Qt::LeftButton, {}, tsIdle, tsSelect, 0, 3},
      {"Select with Alt", MainForm->SelectBut, false, Qt::LeftButton, Qt::AltModifier, tsIdle, tsDeselect, 0, 3},
      {"Move with the right button", MainForm->MoveBut, true, Qt::RightButton, {}, tsIdle, tsIdle, 0, 3},
      {"no tool", nullptr, true, Qt::LeftButton, {}, tsIdle, tsIdle, 0, 3},
      {"Pan Views, right button", MainForm->PanViewsBut, true, Qt::RightButton, {}, tsIdle, tsPan, 0, 3},
      {"Shift and left while a face waits", MainForm->BuildFaceBut, false, Qt::LeftButton, Qt::ShiftModifier,
       tsBuildFace1, tsPan, 0, 3},
  };
  const QPoint p = At(vwXY, 4, 6, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTool(c.tool);
    if (c.tool == MainForm->BuildFaceBut)
      MainForm->ToolPageControl->setCurrentWidget(MainForm->CreateSheet);
    else
      MainForm->ToolPageControl->setCurrentWidget(MainForm->ModifySheet);
    SelectNothing();
    MainModel.display[3].selected = c.selected;
    ToolState = c.before;
    DragTotal = Vector3(7, 7, 7);
    DownPoint = Vector3(9, 9, 9);
    Press(p, c.button, c.mods);
    EXPECT_EQ(ToolState, c.state);
    EXPECT_EQ(ActiveView, vwXY);
    EXPECT_EQ(DragTotal.x, c.total);
    EXPECT_EQ(DragTotal.z, c.total);
    EXPECT_EQ(DownPoint.x, 4);
    EXPECT_EQ(DownPoint.y, 6);
    EXPECT_EQ(DownPoint.z, c.depth);
    EXPECT_EQ(LastMouse[0], p.x());
    EXPECT_EQ(LastMouse[1], p.y());
    Release(p, c.button, c.mods);
    EXPECT_EQ(ToolState, tsIdle);
  }
}

TEST_F(MouseToolsTest, ThePressGrabsTheSplitPointWithinOnePixelOrWithCtrlAndTheRightButton) {
  const QRect xy = MainForm->ViewRect(0);
  const QPoint split(xy.right() + 1, xy.bottom() + 1);
  ASSERT_EQ(split, QPoint(PanelWidth + 300, 219));
  // Two pixels to the left: no grab.
  Press(split + QPoint(-2, 0));
  EXPECT_NE(ToolState, tsResizeViews);
  Release(split + QPoint(-2, 0));
  // One pixel away on both axes: the split follows the mouse.
  Press(split + QPoint(1, -1));
  EXPECT_EQ(ToolState, tsResizeViews);
  MoveTo(QPoint(PanelWidth + 150, 100));
  EXPECT_EQ(MainForm->ViewRect(0).width(), 150);
  Release(QPoint(PanelWidth + 150, 100));
  EXPECT_EQ(ToolState, tsIdle);
  // Ctrl and the right button anywhere move it to the press point at once.
  Press(QPoint(PanelWidth + 400, 300), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(ToolState, tsResizeViews);
  EXPECT_EQ(MainForm->ViewRect(0).width(), 400);
  EXPECT_NEAR(MainForm->ViewRect(0).height(), 300, 1);
  Release(QPoint(PanelWidth + 400, 300), Qt::RightButton);
}

TEST_F(MouseToolsTest, APressDuringADragIsIgnored) {
  Model({{0, 0, 0}, {10, 0, 0}});
  MainModel.display[0].selected = 1;
  UseTool(MainForm->MoveBut);
  Press(At(vwXY, 0, 0, 0));
  MoveTo(At(vwXY, 0, 5, 0));
  ASSERT_EQ(ToolState, tsMove);
  // The right button joins in: the move goes on with its totals.
  Press(At(vwXY, 0, 5, 0), Qt::RightButton, {}, Qt::LeftButton);
  EXPECT_EQ(ToolState, tsMove);
  EXPECT_EQ(DragTotal.y, 5);
  Release(At(vwXY, 0, 5, 0));
  EXPECT_EQ(MainModel.display[0].y, 5);
}

// Clicks on the panels beside the views (their free areas, a roll-up panel,
// a label, a disabled button) are no presses in the views: none starts a
// selection, and the next click in a view selects as usual.
TEST_F(MouseToolsTest, ClicksBesideTheViewsAreNoPressesInThem) {
  Model({{0, 0, 0}, {40, 40, 0}});
  UseTool(MainForm->SelectBut);
  MainUndoList.Clear();
  QWidget* side = MainForm->SidePanel;
  QWidget* bottom = MainForm->BottomPanel;
  QWidget* panel = MainForm->EffectPanel;
  const struct {
    QWidget* widget;
    QPoint at;
  } clicks[] = {
      {side, QPoint(side->width() / 2, side->height() - 80)},
      {panel, QPoint(panel->width() - 3, panel->height() - 3)},
      {bottom, QPoint(bottom->width() / 2, bottom->height() - 4)},
      {MainForm->SelectedLabel, QPoint(2, 2)},
      {MainForm->SelectBonesBut, QPoint(3, 3)},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.widget->objectName().toStdString() + " " + c.widget->metaObject()->className());
    QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(ToolState, tsIdle);
    EXPECT_EQ(MainUndoList.Count(), 0);
  }
  Click(At(vwXY, 0, 0, 0));
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0}));
  EXPECT_EQ(MainUndoList.Count(), 1);
}

// ---- Building faces ----

class BuildFaceTest : public MouseToolsTest {
 protected:
  void SetUp() override {
    MouseToolsTest::SetUp();
    // Vertex i at (20 (i / 4), 20 (i % 4), 0); vertex 10 stacked on vertex 5.
    std::vector<std::array<float, 3>> verts;
    for (int i = 0; i < 10; ++i) verts.push_back({20.0f * float(i / 4), 20.0f * float(i % 4), 0});
    verts.push_back(verts[5]);
    Model(verts, {{0, 1, 4}});
    MainForm->BuildFaceBut->click();
    ASSERT_EQ(ToolState, tsBuildFace);
  }
  static QPoint Vertex(int i) {
    const ModelVertex& v = MainModel.display[i];
    return At(vwXY, v.x, v.y, v.z);
  }
};

TEST_F(BuildFaceTest, ThreePicksMakeThatSelectedTriangle) {
  // A model without skin vertices gets one for the face's corners to name.
  delete[] MainModel.skin_verts;
  MainModel.skin_verts = nullptr;
  MainModel.header.num_st = 0;
  ModelModified = 0;
  Click(Vertex(5));
  EXPECT_EQ(ToolState, tsBuildFace1);
  EXPECT_EQ(FaceVerts[0], 5);
  EXPECT_EQ(FaceStartView, vwXY);
  Click(Vertex(9));
  EXPECT_EQ(ToolState, tsBuildFace2);
  Click(Vertex(2));
  EXPECT_EQ(ToolState, tsBuildFace);
  ASSERT_EQ(MainModel.header.num_tris, 2);
  const ModelTriangle& t = MainModel.tris[1];
  EXPECT_EQ(t.v[0], 5);
  EXPECT_EQ(t.v[1], 9);
  EXPECT_EQ(t.v[2], 2);
  EXPECT_EQ(t.st[0] | t.st[1] | t.st[2], 0);
  EXPECT_EQ(t.selected, 1);
  EXPECT_EQ(t.visible, 1);
  EXPECT_EQ(t.skin_selected, 0);
  EXPECT_EQ(MainModel.tris[0].selected, 0);
  EXPECT_EQ(MainModel.tris[0].v[2], 4);
  EXPECT_EQ(MainModel.header.num_st, 1);
  EXPECT_EQ(MainModel.skin_verts[0].s, 0);
  EXPECT_EQ(MainModel.skin_verts[0].selected, 0);
  // A change a close asks about, and one the native file takes back.
  EXPECT_EQ(ModelModified, 1);
  const std::string path = settingsDir + "face.brm";
  ASSERT_TRUE(MainModel.SaveBRM(path));
  TCompleteModel back;
  EXPECT_EQ(back.LoadBRM(path), 1);
  EXPECT_EQ(back.header.num_tris, 2);
  EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(BuildFaceTest, RepeatedPicksSkipUsedCornersAndTheRightButtonRestarts) {
  // Vertices 5 and 10 lie on one point: the second pick takes 10, the third
  // finds nothing unused and the face waits on.
  for (int i = 0; i < 3; ++i) Click(Vertex(5));
  EXPECT_EQ(ToolState, tsBuildFace2);
  EXPECT_EQ(FaceVerts[0], 5);
  EXPECT_EQ(FaceVerts[1], 10);
  EXPECT_EQ(MainModel.header.num_tris, 1);
  // The release kept the corners; the right button starts the face again.
  Press(Vertex(9), Qt::RightButton);
  Release(Vertex(9), Qt::RightButton);
  EXPECT_EQ(ToolState, tsBuildFace);
  Click(Vertex(9));
  EXPECT_EQ(ToolState, tsBuildFace1);
  EXPECT_EQ(FaceVerts[0], 9);
  // A miss leaves the state and the corner.
  Click(At(vwXY, 70, 70, 0));
  EXPECT_EQ(ToolState, tsBuildFace1);
  EXPECT_EQ(FaceVerts[0], 9);
  // Shift pans even now; the face then starts again with the next press.
  Click(Vertex(2), Qt::ShiftModifier);
  EXPECT_EQ(ToolState, tsIdle);
  Click(Vertex(2));
  EXPECT_EQ(ToolState, tsBuildFace1);
  EXPECT_EQ(FaceVerts[0], 2);
}

TEST_F(BuildFaceTest, CornersThatHaveGoneStartTheFaceAgain) {
  Click(Vertex(8));
  Click(Vertex(9));
  ASSERT_EQ(ToolState, tsBuildFace2);
  // The model now has 8 vertices (as after a delete, an undo or an open).
  std::vector<std::array<float, 3>> verts;
  for (int i = 0; i < 8; ++i) verts.push_back({20.0f * float(i / 4), 20.0f * float(i % 4), 0});
  Model(verts);
  Click(Vertex(2));
  EXPECT_EQ(MainModel.header.num_tris, 0);
  EXPECT_EQ(ToolState, tsBuildFace1);
  EXPECT_EQ(FaceVerts[0], 2);
}

TEST_F(BuildFaceTest, PickingReachInTheTopViewAndInThe3DView) {
  Model({{0, 0, 0}, {10, 10, 0}});
  struct Case {
    float centreX;
    bool hit;
  };
  // The press two pixels below the vertex: 2 units at zoom 1, 1.9 once the
  // view's centre lies 0.1 above it.
  for (const Case& c : {Case{-0.1f, true}, Case{0.0f, false}}) {
    ToolState = tsBuildFace;
    ViewCentre[0] = c.centreX;
    Click(Offset(vwXY, 0, 2));
    EXPECT_EQ(ToolState, c.hit ? tsBuildFace1 : tsBuildFace) << c.centreX;
  }
  // In the 3D view: within 3 pixels of where the vertex projected.
  ViewCentre[0] = 0;
  MainForm->FormPaint(MainForm);
  const QPoint at = Projected(1);
  struct Pixel {
    QPoint offset;
    bool hit;
  };
  for (const Pixel& p : {Pixel{{2, -2}, true}, Pixel{{3, 0}, false}, Pixel{{0, 3}, false}}) {
    ToolState = tsBuildFace;
    Click(at + p.offset);
    EXPECT_EQ(ToolState, p.hit ? tsBuildFace1 : tsBuildFace) << p.offset.x() << "," << p.offset.y();
    if (p.hit) {
      EXPECT_EQ(FaceVerts[0], 1);
    }
  }
  // A vertex that did not project in the last pass is never picked.
  ToolState = tsBuildFace;
  ProjectedVerts.valid[1] = 0;
  Click(at);
  EXPECT_EQ(ToolState, tsBuildFace);
}

// ---- Dragging ----

TEST_F(MouseToolsTest, PanAndZoomTheTopViewAndTurnTheCamera) {
  MainForm->PanViewsBut->click();
  const QPoint p = Offset(vwXY, 0, 0);
  // Right button: up 10 pixels zooms by 1.2, down 10 divides by 1.2.
  Drag(p, p + QPoint(0, -10), 1, Qt::RightButton);
  EXPECT_FLOAT_EQ(ViewZoom, 1.2f);
  Drag(p, p + QPoint(0, 10), 1, Qt::RightButton);
  EXPECT_FLOAT_EQ(ViewZoom, 1.0f);
  // Left button: the content follows the mouse (screen right +y, down +x).
  ViewZoom = 2;
  Drag(p, p + QPoint(8, 6), 2);
  EXPECT_FLOAT_EQ(ViewCentre[1], -4);
  EXPECT_FLOAT_EQ(ViewCentre[0], -3);
  // Shift pans without the Pan Views tool.
  MainForm->SelectBut->click();
  Drag(p, p + QPoint(-8, 0), 1, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_FLOAT_EQ(ViewCentre[1], 0);

  MainForm->PanViewsBut->click();
  const QPoint c = Offset(vw3D, 0, 0);
  const std::array<int, 4> renders = MainForm->RenderCounts();
  Drag(c, c + QPoint(-100, 0));
  EXPECT_NEAR(CameraYaw, 6.1f, 1e-5f);
  // The 2D views are not drawn again for the camera.
  EXPECT_EQ(MainForm->RenderCounts()[0], renders[0]);
  EXPECT_EQ(MainForm->RenderCounts()[3], renders[3] + 1);
  Drag(c, c + QPoint(0, 100), 4, Qt::RightButton);
  EXPECT_FLOAT_EQ(CameraDistance, 130);
  // Both buttons: the focal length, the distance in proportion.
  Press(c, Qt::LeftButton);
  Press(c, Qt::RightButton, {}, Qt::LeftButton);
  MoveTo(c + QPoint(0, -20), Qt::LeftButton | Qt::RightButton);
  EXPECT_FLOAT_EQ(CameraFocal, 202);
  EXPECT_FLOAT_EQ(CameraDistance, 130 * 1.01f);
  // The focal length stays at 1 or more.
  MoveTo(c + QPoint(0, 5000), Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(CameraFocal, 1);
  EXPECT_TRUE(std::isfinite(CameraDistance));
  Release(c, Qt::LeftButton);
}

TEST_F(MouseToolsTest, AnEffectRangeDragChangesEachFrameOfTheRangeOnce) {
  struct Case {
    int first, last, current;
    bool display;  // the working vertices move too
  };
  for (const Case& c : {Case{3, 5, 0, false}, Case{3, 5, 4, true}, Case{7, 7, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.first) + "..." + std::to_string(c.last) + " at " + std::to_string(c.current));
    Model({{0, 0, 0}, {10, 0, 0}}, {}, 8);
    MainModel.SetDisplayFrame(c.current, -1);
    CurrentFrame = c.current;
    MainModel.display[0].selected = 1;
    // The vertex in the middle of the top view.
    ViewCentre[0] = MainModel.display[0].x;
    const ModelBytes before = Snapshot(MainModel);
    MainForm->EffectFrameRange->setChecked(true);
    MainForm->UpdateFrameRangeControls();
    MainForm->EffectMaxUpDown->setValue(c.last);
    MainForm->UpdateFrameRangeControls();
    MainForm->EffectMinUpDown->setValue(c.first);
    ASSERT_EQ(MainForm->EffectMinUpDown->value(), c.first);
    ModelModified = 0;
    UseTool(MainForm->MoveBut);
    const int renders = MainForm->RenderCounts()[0];
    // Ten pixels down in the top view: +10 in x.
    const QPoint p = Offset(vwXY, 0, 0);
    Drag(p, p + QPoint(0, 10), 2);
    for (int f = 0; f < 8; ++f) {
      const bool inRange = f >= c.first && f <= c.last;
      EXPECT_EQ(MainModel.frames[f][0].x, before.frames[size_t(f)][0].x + (inRange ? 10 : 0)) << f;
      EXPECT_EQ(MainModel.frames[f][1].x, before.frames[size_t(f)][1].x) << f;
    }
    EXPECT_EQ(MainModel.display[0].x, before.display[0].x + (c.display ? 10 : 0));
    EXPECT_EQ(ModelModified, 1);
    EXPECT_GT(MainForm->RenderCounts()[0], renders);
    // The step covers the range; Undo puts every frame back.
    auto* step = dynamic_cast<const MoveUndoNode*>(MainUndoList.Head());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->FirstFrame(), c.first);
    EXPECT_EQ(step->LastFrame(), c.last);
    MainForm->UndoMenuItem->trigger();
    EXPECT_TRUE(Same(Snapshot(MainModel), before));
    MainUndoList.Clear();
  }
}

TEST_F(MouseToolsTest, AMovedClickBecomesABox) {
  Model({{0, 0, 0}, {3, 3, 0}});
  UseTool(MainForm->SelectBut);
  const QPoint p = At(vwXY, 0, 0, 0);
  Press(p);
  MoveTo(p);
  EXPECT_EQ(ToolState, tsSelect);
  MoveTo(p + QPoint(1, 0));
  EXPECT_EQ(ToolState, tsBoxSelect);
  Release(p + QPoint(1, 0));
  // Alt: the box takes away.
  Press(p, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(ToolState, tsDeselect);
  MoveTo(p + QPoint(0, 1), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(ToolState, tsBoxDeselect);
  Release(p + QPoint(0, 1));
}

TEST_F(MouseToolsTest, TheReadoutsShowTheDragTotalsInRedAndTheCursorPointWhenIdle) {
  Model({{0, 0, 0}, {10, 0, 0}});
  MainModel.display[1].selected = 1;
  UseTool(MainForm->RotateBut);
  const QColor normal = MainForm->palette().color(QPalette::WindowText);
  // A quarter turn in the top view: 172 pixels up of a view 219 high is
  // 2 x 172 / 219 radians, 90.0003 degrees.
  const QPoint p = Offset(vwXY, 0, 0);
  Press(p);
  for (int i = 1; i <= 4; ++i) MoveTo(p + QPoint(0, -43 * i));
  EXPECT_EQ(Text(MainForm->XLabel), "90");
  EXPECT_EQ(Text(MainForm->YLabel), "0");
  EXPECT_EQ(MainForm->XLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
  Release(p + QPoint(0, -172));
  // Idle again: the model point under the cursor, in the usual colour.
  MoveTo(At(vwXY, 12, -7, 0), Qt::NoButton);
  EXPECT_EQ(Text(MainForm->XLabel), "12");
  EXPECT_EQ(Text(MainForm->YLabel), "-7");
  EXPECT_EQ(MainForm->ZLabel->palette().color(QPalette::WindowText), normal);
  // Over the 3D view nothing changes.
  MoveTo(Offset(vw3D, 10, 10), Qt::NoButton);
  EXPECT_EQ(Text(MainForm->XLabel), "12");
  EXPECT_EQ(Text(MainForm->YLabel), "-7");

  // A scale to one and a half: 22 pixels up of a view 220 high.
  SetClientSize(700, 510);
  ASSERT_EQ(MainForm->ViewRect(0).height(), 220);
  UseTool(MainForm->ScaleBut);
  const QPoint q = Offset(vwXY, 0, 0);
  Press(q);
  MoveTo(q + QPoint(0, -22));
  for (QLabel* l : {MainForm->XLabel, MainForm->YLabel, MainForm->ZLabel}) EXPECT_EQ(Text(l), "150 %");
  Release(q + QPoint(0, -22));
}

TEST_F(MouseToolsTest, TheIdleReadoutOverTheSideViewFollowsAFarMovedSplit) {
  MainForm->MoveSplitPoint(PanelWidth + 560, 219);
  ASSERT_EQ(MainForm->ViewRect(2).width(), 40);
  MainForm->ZLabel->setText("z");
  MoveTo(Offset(vwXZ, -10, 5), Qt::NoButton);
  // Screen right is -x and screen up +z in the side view.
  EXPECT_EQ(Text(MainForm->XLabel), "10");
  EXPECT_EQ(Text(MainForm->ZLabel), "-5");
  EXPECT_EQ(CursorPoint.x, 10);
  MoveTo(Offset(vwZY, 7, -2), Qt::NoButton);
  EXPECT_EQ(Text(MainForm->YLabel), "7");
  EXPECT_EQ(Text(MainForm->ZLabel), "2");
}

TEST_F(MouseToolsTest, ADragCarriedOverTheScreensRightEdgeGoesOnWithoutAJump) {
  Model({{0, 0, 0}, {10, 0, 0}});
  MainModel.display[0].selected = 1;
  UseTool(MainForm->MoveBut);
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect g = screen->geometry();
  const QPoint start = At(vwXY, 0, 0, 0);
  Press(start);
  // Five pixels short of the edge, then onto it.
  const QPoint edge = Views()->mapFromGlobal(QPoint(g.right(), Views()->mapToGlobal(start).y()));
  MoveTo(edge - QPoint(5, 0));
  const float before = MainModel.display[0].y;
  MoveTo(edge);
  EXPECT_FLOAT_EQ(MainModel.display[0].y, before + 5);
  if (QCursor::pos(screen).x() != g.left() + 2) GTEST_SKIP() << "this windowing system does not move the cursor";
  // The cursor came back near the left edge; five more pixels to the right.
  MoveTo(Views()->mapFromGlobal(QCursor::pos(screen)) + QPoint(5, 0));
  EXPECT_FLOAT_EQ(MainModel.display[0].y, before + 10);
  Release(Views()->mapFromGlobal(QCursor::pos(screen)) + QPoint(5, 0));
  EXPECT_FLOAT_EQ(DragTotal.y, MainModel.display[0].y);
}

// ---- Release ----

TEST_F(MouseToolsTest, AClickSelectsEveryVertexInReachIncludingStackedOnes) {
  // Vertices 0 and 1 stacked; 2 lies 1.9 away, 3 lies 2.5 away, 4 is hidden.
  Model({{3, 4, 0}, {3, 4, 9}, {4.9f, 4, 0}, {5.5f, 4, 0}, {3, 4, 1}});
  MainModel.display[4].visible = 0;
  UseTool(MainForm->SelectBut);
  Click(At(vwXY, 3, 4, 0));
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(MainUndoList.HeadCaption(), "Select");
  EXPECT_EQ(Text(MainForm->SelectedLabel), "3");
  // A click that hits nothing still records a step.
  Click(At(vwXY, 60, 60, 0));
  EXPECT_EQ(MainUndoList.Count(), 2);
  // Alt takes the picked ones away; Undo brings them back.
  Click(At(vwXY, 3, 4, 0), Qt::AltModifier);
  EXPECT_TRUE(SelectedVertices().empty());
  MainForm->UndoMenuItem->trigger();
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MouseToolsTest, BoxesInTheTopViewLeaveTheirUpperEdgesOut) {
  Model({{0, 0, 0}, {10, 10, 0}, {5, 5, 0}, {10, 5, 0}, {5, 10, 0}, {5, 5, 0}});
  MainModel.display[5].visible = 0;
  UseTool(MainForm->SelectBut);
  Drag(At(vwXY, 10, 10, 0), At(vwXY, 0, 0, 0));
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0, 2}));
  // Face mode: every visible face around a vertex inside, hidden vertices count.
  Model({{0, 0, 0}, {10, 10, 0}, {5, 5, 0}, {40, 40, 0}, {40, 50, 0}, {50, 40, 0}},
        {{2, 3, 4}, {1, 4, 5}, {3, 4, 5}, {0, 3, 5}});
  MainModel.display[2].visible = 0;
  MainModel.tris[3].visible = 0;
  MainForm->SelectFaceBut->click();
  Drag(At(vwXY, 0, 0, 0), At(vwXY, 10, 10, 0));
  EXPECT_EQ(SelectedFaces(), (std::vector<int>{0}));
}

TEST_F(MouseToolsTest, BoxesInThe3DViewTakeTheirEdgesInVertexModeOnly) {
  Model({{0, 0, 0}, {0, 30, 0}, {30, 0, 0}, {0, 0, 30}}, {{0, 1, 2}, {1, 2, 3}});
  MainForm->FormPaint(MainForm);
  UseTool(MainForm->SelectBut);
  const QPoint a = Projected(0);
  // Vertex 0 on the box's upper corner.
  Drag(a - QPoint(4, 4), a);
  EXPECT_EQ(SelectedVertices(), std::vector<int>{0});
  MainForm->SelectFaceBut->click();
  SelectNothing();
  Drag(a - QPoint(4, 4), a);
  EXPECT_TRUE(SelectedFaces().empty());
  // On the lower corner it is inside in face mode too.
  Drag(a, a + QPoint(4, 4));
  EXPECT_EQ(SelectedFaces(), std::vector<int>{0});
}

TEST_F(MouseToolsTest, A3DFaceClickTakesTheNearestFrontFaceAndNeverABackFace) {
  BuildBoxModel(MainModel, 10, 10, 10);
  MainForm->SelectFaceBut->click();
  UseTool(MainForm->SelectBut);
  MainForm->FormPaint(MainForm);
  const float cy = std::cos(CameraYaw), sy = std::sin(CameraYaw), cp = std::cos(CameraPitch), sp = std::sin(CameraPitch);
  const Vector3 centre(ViewCentre[0], ViewCentre[1], ViewCentre[2]);
  auto facing = [&](int t) { return MainModel.FaceFacing(t, cy, sy, cp, sp, centre, CameraDistance); };
  auto depth = [](int t) {
    float d = 0;
    for (int16_t v : MainModel.tris[t].v) d += ProjectedVerts.depth[size_t(v)];
    return d;
  };
  const QPoint p = Offset(vw3D, 3, 2);
  Click(p);
  const std::vector<int> front = SelectedFaces();
  ASSERT_EQ(front.size(), 1u);
  EXPECT_GT(facing(front[0]), 1.0f);
  // Turned inside out, the near faces face away: the far one is taken.
  for (int t = 0; t < 12; ++t) std::swap(MainModel.tris[t].v[1], MainModel.tris[t].v[2]);
  RecomputeFaceNormals(MainModel, 0);
  SelectNothing();
  MainForm->FormPaint(MainForm);
  Click(p);
  const std::vector<int> far = SelectedFaces();
  ASSERT_EQ(far.size(), 1u);
  EXPECT_GT(facing(far[0]), 1.0f);
  EXPECT_GT(depth(far[0]), depth(front[0]));
}

TEST_F(MouseToolsTest, A2DFaceClickReachesOnlyTheCornersOfTheFaces) {
  Model({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}}, {{0, 1, 2}, {2, 1, 3}});
  MainForm->SelectFaceBut->click();
  UseTool(MainForm->SelectBut);
  // In the middle of the large face: nothing.
  Click(At(vwXY, 30, 30, 0));
  EXPECT_TRUE(SelectedFaces().empty());
  // Within one unit of corner 1: both faces around it. The centre 0.9 off
  // puts the click 0.9 from the corner.
  ViewCentre[0] = 0.9f;
  Click(Offset(vwXY, 0, 100));
  EXPECT_EQ(SelectedFaces(), (std::vector<int>{0, 1}));
  SelectNothing();
  ViewCentre[0] = 0;
  Click(Offset(vwXY, 0, 101));
  EXPECT_TRUE(SelectedFaces().empty());
}

TEST_F(MouseToolsTest, TheObjectButtonTakesTheWholeConnectedPiece) {
  MeshDescription two = Box(5, 5, 5);
  MeshDescription other = Box(5, 5, 5);
  for (auto& v : other.verts) v[0] += 50;
  for (auto t : other.tris) two.tris.push_back({int16_t(t[0] + 8), int16_t(t[1] + 8), int16_t(t[2] + 8)});
  two.verts.insert(two.verts.end(), other.verts.begin(), other.verts.end());
  BuildMesh(MainModel, two);
  RecomputeFaceNormals(MainModel, 0);
  MainForm->ObjectBut->click();
  ASSERT_TRUE(MainForm->ObjectBut->isChecked());
  UseTool(MainForm->SelectBut);
  Click(At(vwXY, -5, -5, 0));
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MouseToolsTest, EditReleasesRecordTheInverseOfTheDrag) {
  // Views 220 high, so that 44 pixels scale by exactly 2.
  SetClientSize(700, 510);
  Model({{0, 0, 0}, {10, 4, 2}});
  MainModel.display[1].selected = 1;
  UseTool(MainForm->MoveBut);
  const QPoint p = Offset(vwXY, 0, 0);
  Drag(p, p + QPoint(0, 10));
  auto* move = dynamic_cast<const MoveUndoNode*>(MainUndoList.Head());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->caption, "Move ");
  EXPECT_EQ(move->dx, -10);
  EXPECT_EQ(move->dy, 0);

  // XBut scales y, YBut x: with only YBut down a drag up 44 doubles x.
  MainForm->XBut->setChecked(false);
  MainForm->ZBut->setChecked(false);
  UseTool(MainForm->ScaleBut);
  Drag(p, p + QPoint(0, -44));
  EXPECT_FLOAT_EQ(MainModel.display[1].x, 40);
  auto* scale = dynamic_cast<const ScaleUndoNode*>(MainUndoList.Head());
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->caption, "Scale ");
  EXPECT_EQ(scale->fx, 0.5);
  EXPECT_EQ(scale->fy, 1);
  EXPECT_EQ(scale->fz, 1);
  EXPECT_FALSE(scale->HoldsPositions());

  // A scale to nothing has no inverse: its step holds the positions.
  MainModel.StoreDisplayToCurrentFrame(0);
  const ModelBytes before = Snapshot(MainModel);
  Drag(p, p + QPoint(0, 44));
  EXPECT_FLOAT_EQ(MainModel.display[1].x, 0);
  scale = dynamic_cast<const ScaleUndoNode*>(MainUndoList.Head());
  ASSERT_NE(scale, nullptr);
  EXPECT_TRUE(scale->HoldsPositions());
  MainForm->UndoMenuItem->trigger();
  MainModel.StoreDisplayToCurrentFrame(0);
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
}

TEST_F(MouseToolsTest, BonesAreClickedIn2DOnlyAndA3DBoneClickRepaintsNothing) {
  Model({{0, 0, 0}});
  TBone* bone = MainModel.bones.AddRoot(4, 6, 0);
  MainForm->SelectBonesBut->setChecked(true);
  MainForm->SelectBonesButClick(MainForm->SelectBonesBut);
  UseTool(MainForm->SelectBut);
  MainForm->FormPaint(MainForm);
  const std::array<int, 4> renders = MainForm->RenderCounts();
  Click(Offset(vw3D, 0, 0));
  EXPECT_EQ(bone->selected, 0);
  EXPECT_EQ(MainForm->RenderCounts(), renders);
  EXPECT_EQ(MainUndoList.Count(), 0);
  Click(At(vwXY, 4, 6, 0));
  EXPECT_EQ(bone->selected, 1);
  EXPECT_GT(MainForm->RenderCounts()[0], renders[0]);
  EXPECT_EQ(MainUndoList.Count(), 0);
}

// ---- Tools together ----

TEST_F(MouseToolsTest, SelectThenMoveThenBackToSelect) {
  Model({{0, 0, 0}, {10, 0, 0}});
  Choose(MainForm->SelectBut);
  Click(At(vwXY, 10, 0, 0));
  EXPECT_EQ(SelectedVertices(), std::vector<int>{1});
  MainForm->MoveBut->click();
  Drag(At(vwXY, 10, 0, 0), At(vwXY, 10, 6, 0));
  EXPECT_EQ(MainModel.display[1].y, 6);
  EXPECT_EQ(MainModel.display[0].y, 0);
  // A second click on Move: Select again, and a press selects.
  MainForm->MoveBut->click();
  Press(At(vwXY, 0, 0, 0));
  EXPECT_EQ(ToolState, tsSelect);
  Release(At(vwXY, 0, 0, 0));
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0, 1}));
}

TEST_F(MouseToolsTest, ATabChangeEndsAWaitingFace) {
  Model({{0, 0, 0}, {10, 0, 0}});
  MainForm->BuildFaceBut->click();
  Click(At(vwXY, 0, 0, 0));
  ASSERT_EQ(ToolState, tsBuildFace1);
  MainForm->ToolPageControl->setCurrentWidget(MainForm->ModifySheet);
  EXPECT_EQ(ToolState, tsIdle);
  MainForm->ToolPageControl->setCurrentWidget(MainForm->CreateSheet);
  // Build Face is up: a press starts nothing.
  Click(At(vwXY, 10, 0, 0));
  EXPECT_EQ(ToolState, tsIdle);
}

TEST_F(MouseToolsTest, CreateVertexTakesModelPointsOnlyFromThe2DViews) {
  Model({{0, 0, 0}});
  // A click in the 3D view leaves pixel offsets in DownPoint: Enter then
  // commits nothing.
  UseTool(MainForm->SelectBut);
  Click(Offset(vw3D, 20, 30));
  MainForm->CreateVertexBut->click();
  ASSERT_EQ(ToolState, tsCreateVertex);
  QTest::keyClick(Views(), Qt::Key_Return);
  EXPECT_EQ(MainModel.header.num_xyz, 1);
  // Placed and dragged in the top view, committed there.
  ModelModified = 0;
  Drag(At(vwXY, 5, 5, 0), At(vwXY, 7, 9, 0));
  EXPECT_EQ(DownPoint.x, 7);
  EXPECT_EQ(DownPoint.y, 9);
  // A press in the 3D view keeps that point.
  Click(Offset(vw3D, -40, 10));
  EXPECT_EQ(DownPoint.x, 7);
  EXPECT_EQ(DownPoint.y, 9);
  QTest::keyClick(Views(), Qt::Key_Return);
  ASSERT_EQ(MainModel.header.num_xyz, 2);
  EXPECT_EQ(MainModel.display[1].x, 7);
  EXPECT_EQ(MainModel.display[1].y, 9);
  EXPECT_EQ(ModelModified, 1);
  // The commit draws nothing, so the last 3D pass knows one vertex less; a
  // 3D click reads only the vertices it projected.
  MainForm->SelectBut->click();
  ToolState = tsIdle;
  SelectNothing();
  Click(Projected(0));
  EXPECT_EQ(SelectedVertices(), std::vector<int>{0});
}

// ---- End to end ----

TEST_F(MouseToolsTest, ClickAVertexMoveItAndUndoEveryPosition) {
  BuildBoxModel(MainModel, 8, 12, 16);
  const ModelBytes before = Snapshot(MainModel);
  Choose(MainForm->SelectBut);
  Click(At(vwXY, -8, -12, 0));
  // Vertices 0 and 4 lie on one another in the top view.
  EXPECT_EQ(SelectedVertices(), (std::vector<int>{0, 4}));
  MainForm->MoveBut->click();
  Drag(At(vwXY, -8, -12, 0), At(vwXY, 3, -12, 0), 11);
  EXPECT_EQ(MainModel.display[0].x, 3);
  EXPECT_EQ(MainModel.display[4].x, 3);
  EXPECT_EQ(MainModel.display[1].x, 8);
  EXPECT_EQ(MainUndoList.Count(), 2);
  EXPECT_EQ(MainUndoList.HeadCaption(), "Move ");
  EXPECT_EQ(MainForm->UndoMenuItem->text().toStdString(), "Undo Move ");
  // Saved after the move: undoing it is a change the file does not hold.
  ModelModified = 0;
  MainForm->UndoMenuItem->trigger();
  EXPECT_EQ(ModelModified, 1);
  // Undoing a selection changes no more than the selection commands do.
  ModelModified = 0;
  MainForm->UndoMenuItem->trigger();
  EXPECT_EQ(ModelModified, 0);
  MainModel.StoreDisplayToCurrentFrame(0);
  EXPECT_TRUE(Same(Snapshot(MainModel), before));
  EXPECT_TRUE(SelectedVertices().empty());
  // And the redo of the move changes the model again.
  MainForm->RedoMenuItem->trigger();
  MainForm->RedoMenuItem->trigger();
  EXPECT_EQ(ModelModified, 1);
  EXPECT_EQ(MainModel.display[0].x, 3);
}

TEST_F(MouseToolsTest, ScreenshotsOfARubberBandAndAFaceGuide) {
  BuildBoxModel(MainModel, 30, 20, 10);
  MainForm->FitBut->click();
  Choose(MainForm->SelectBut);
  const QPoint from = Offset(vwXY, -60, -50);
  Press(from);
  MoveTo(from + QPoint(110, 80));
  EXPECT_EQ(ToolState, tsBoxSelect);
  SaveShot("rubber-band.png");
  EXPECT_GT(GuidePixels(vwXY), 300);
  EXPECT_EQ(GuidePixels(vwZY), 0);
  Release(from + QPoint(110, 80));

  MainForm->BuildFaceBut->click();
  const ModelVertex& v = MainModel.display[0];
  Click(At(vwZY, v.x, v.y, v.z));
  ASSERT_EQ(ToolState, tsBuildFace1);
  MoveTo(Offset(vwZY, 40, 40), Qt::NoButton);
  SaveShot("face-guide.png");
  EXPECT_GT(GuidePixels(vwZY), 20);
}

}  // namespace
}  // namespace brv::test
