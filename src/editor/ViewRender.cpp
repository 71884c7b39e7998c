#include "editor/ViewRender.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

#include "editor/Main.h"
#include "render/Render2D.h"
#include "render/Render3D.h"
#include "skins/SkinForm.h"

// Where the last 3D render put each vertex, for picking in the 3D view.
brv::ProjectedVertices ProjectedVerts;

brv::RenderContext TMainForm::MakeRenderContext() const {
  brv::RenderContext c;
  c.Draw2DBackfaces = Draw2DBackfaces->isChecked();
  c.VertTicks = VertTicks->isChecked();
  c.ShowOrigin = ShowOrigin->isChecked();
  c.SelectedFacesNorm = SelectedFacesNorm->isChecked();
  c.AllNorm = AllNorm->isChecked();
  c.BonesPage = ToolPageControl->currentWidget() == BonesSheet;
  c.CurrentSkin = SkinEditForm ? SkinEditForm->CurrentSkin : 0;
  c.SelectionMode = static_cast<TSelectionMode>(SelectionMode);
  c.ToolState = static_cast<TToolState>(ToolState);
  c.ActiveView = static_cast<TView>(ActiveView);
  c.FaceStartView = static_cast<TView>(FaceStartView);
  c.DownPoint = DownPoint;
  c.UpPoint = UpPoint;
  for (int i = 0; i < 3; ++i) c.FaceVerts[i] = FaceVerts[i];
  c.ViewCentre = Vector3(ViewCentre[0], ViewCentre[1], ViewCentre[2]);
  c.ViewZoom = ViewZoom;
  c.GridSize = GridSize;
  c.GridMin = GridMin;
  c.GridMax = GridMax;
  c.CameraYaw = CameraYaw;
  c.CameraPitch = CameraPitch;
  c.CameraDistance = CameraDistance;
  c.CameraFocal = CameraFocal;
  c.GroundGridHeight = GroundGridHeight;
  c.ReferenceShown = ReferenceShown;
  c.Projected = &ProjectedVerts;
  c.DisplayBusy = &DisplayBusy;
  return c;
}

void TMainForm::RenderBitmap(int index) {
  ++FRenderCounts[index];
  brv::RenderContext context = MakeRenderContext();
  if (index == 3) {
    std::optional<int32_t> time = Render3DView(ViewBitmaps[3], MainModel, FViewOptions, context, FView3DStorage);
    ProjectedX = ProjectedVerts.x.data();
    ProjectedY = ProjectedVerts.y.data();
    ProjectedDepth = ProjectedVerts.depth.data();
    if (time) CounterLabel->setText(QString::number(*time));
    return;
  }
  static constexpr uint8_t kViews[3] = {vwXY, vwZY, vwXZ};
  Render2DView(ViewBitmaps[index], kViews[index], MainModel, context);
}
