#pragma once
// What the view renderers read from the editor besides the model, the bitmap
// and (3D) the render switches, and what the 3D renderer leaves behind for the
// mouse tools. The main window fills one from its own state before a render.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/EditorTypes.h"
#include "model/Geometry.h"

class TCompleteModel;

namespace brv {

// Where the last 3D model pass put each vertex, for picking in the 3D view.
// Rebuilt by every model pass at the model's vertex count. A vertex that did
// not project (behind the camera or a bad number) has valid 0, x = y = 0 and
// depth 0: pickers must skip it.
struct ProjectedVertices {
  std::vector<int32_t> x;      // pixel offset from the view's centre, trunc(sx)
  std::vector<int32_t> y;      // trunc(sy)
  std::vector<float> depth;    // depth along the view axis (> 1 where valid)
  std::vector<uint8_t> valid;  // 1 where the vertex projected

  bool Projected(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < valid.size() && valid[static_cast<size_t>(i)] != 0;
  }
};

struct RenderContext {
  // The main window's display switches (2D views).
  bool Draw2DBackfaces = false;
  bool VertTicks = false;
  bool ShowOrigin = false;
  bool SelectedFacesNorm = false;
  bool AllNorm = false;
  // The tool pages show the Bones page (2D views draw the bones).
  bool BonesPage = false;

  // The skin editor's current skin: the texture of the 3D view.
  int32_t CurrentSkin = 0;

  // The editor's state.
  TSelectionMode SelectionMode = smVertices;  // 2D views; the 3D view takes the options' copy
  TToolState ToolState = tsIdle;
  TView ActiveView = vwXY;
  TView FaceStartView = vwXY;
  Vector3 DownPoint{0, 0, 0};  // 3D view: pixel offsets from the view's centre
  Vector3 UpPoint{0, 0, 0};
  int16_t FaceVerts[3] = {0, 0, 0};
  Vector3 ViewCentre{128, 128, 128};  // z stored negated
  float ViewZoom = 1.0f;
  float GridSize = 16.0f;
  float GridMin = -128.0f;
  float GridMax = 128.0f;
  float CameraYaw = 5.1f;
  float CameraPitch = 1.8f;
  float CameraDistance = 80.0f;
  float CameraFocal = 200.0f;
  float GroundGridHeight = 0.0f;
  // The reference model drawn behind the model, or null.
  const TCompleteModel* ReferenceShown = nullptr;

  // Written by the 3D renderer when set: the picking positions of every model
  // pass, and the busy flag (1 while a render runs) shared with the play-back.
  ProjectedVertices* Projected = nullptr;
  uint8_t* DisplayBusy = nullptr;
};

}  // namespace brv
