#pragma once
// The perspective 3D view: background, reference model, ground grid, origin,
// the model's faces (wireframe, flat, Gouraud, textured or lit textured with a
// depth buffer), normals, vertex ticks, tool guides and border.
#include <cstdint>
#include <optional>

#include "render/Camera.h"
#include "render/RenderContext.h"

class TDIBitmap8;
class TCompleteModel;

// The whole 3D view. Returns the time the render took in hundredths of a
// second for the main window's CounterLabel; nothing when the render ended
// early (a bitmap without pixels, a model without vertices), so that the label
// keeps its text.
std::optional<int32_t> Render3DView(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                                    const brv::RenderContext& context);

// The first step of a render: the depth buffer to 0 (nothing drawn) and the
// pixels to "3D Background ".
void ClearView3D(TDIBitmap8& bitmap);

// The model pass alone for another model, into the same pixels and depth
// buffer: used for the reference model.
void RenderReferenceModel3D(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                            const brv::RenderContext& context);

// The ground grid at GroundGridHeight, GridSize apart from GridMin to GridMax.
// A spacing that is not a positive number, or one that would give more than
// kMaxGridLines lines, draws nothing.
void DrawGroundGrid3D(TDIBitmap8& bitmap, const CameraSettings& camera, const brv::RenderContext& context);

namespace brv {
constexpr int32_t kMaxGridLines = 2048;
}
