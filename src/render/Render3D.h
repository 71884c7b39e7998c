#pragma once
// The perspective 3D view: background, reference model, ground grid, origin,
// the model's faces (wireframe, flat, Gouraud, textured or lit textured with a
// depth buffer), normals, vertex ticks, tool guides and border.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "render/Camera.h"
#include "render/DIBitmap8.h"
#include "render/RenderContext.h"

class TCompleteModel;

namespace brv {

struct BandStorage;

// The working storage of the 3D view's model pass, kept by whoever draws the
// view again and again (the main window, a benchmark), so that a render of a
// model the size of the last one allocates nothing. What it holds is the
// pass's own: a caller only keeps it from one render to the next.
struct ModelPassStorage {
  std::vector<CornerPosition> corner;  // one record per vertex
  std::vector<uint8_t> projects;       // per vertex whether it projects, then 0s for any corner index
  size_t projectsSet = 0;              // how many entries the last pass set
  std::vector<int32_t> px, py;         // the view offsets of the picking arrays
  std::vector<float> planeX, planeY, planeDepth;  // the projection's sx, sy and depth
  std::vector<Vector3> normalSum;
  std::vector<int32_t> normalCount;
  std::vector<int32_t> faces;  // the drawn triangles, in index order
  std::unique_ptr<BandStorage> bands;  // what a render in bands keeps besides

  ModelPassStorage();
  ~ModelPassStorage();
  ModelPassStorage(ModelPassStorage&&) noexcept;
  ModelPassStorage& operator=(ModelPassStorage&&) noexcept;
};

// Told that rows first ... end - 1 (y = 0 the top row) of a render in bands
// are final: the bitmap's pixels there will not change in this render.
using RowsDone = std::function<void(int32_t first, int32_t end)>;

// What a render in bands does with the bitmap's depth buffer: Kept, the
// depth of the whole view as a render in one go leaves it; BandOnly, each
// band's depth in a buffer of the band's size (which stays in the cache), the
// bitmap's own left as it was, for a view whose depth nobody reads after its
// render (the main window's 3D view).
enum class BandDepth { Kept, BandOnly };

}  // namespace brv

// The whole 3D view. Returns the time the render took in hundredths of a
// second for the main window's CounterLabel; nothing when the render ended
// early (a bitmap without pixels, a model without vertices), so that the label
// keeps its text.
std::optional<int32_t> Render3DView(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                                    const brv::RenderContext& context, brv::ModelPassStorage& storage);
// The same pixels, depth and picking positions, drawn in bands of bandRows
// rows from the top: each band is cleared and drawn whole (every shape that
// reaches it, in the render's order) while it lies in the processor's cache,
// and handed to rowsDone at once (a conversion for display reads it there).
// bandRows 0 chooses by the view's size: a view that stays in the shared
// cache anyway is drawn in one go and handed on whole. The bitmap is left
// without a row band. rowsDone is not called when the bitmap has no pixels.
// With BandDepth::BandOnly the bitmap's depth buffer is not part of the
// result where the view is drawn in bands (see BandDepth).
std::optional<int32_t> Render3DView(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                                    const brv::RenderContext& context, brv::ModelPassStorage& storage,
                                    const brv::RowsDone& rowsDone, int32_t bandRows = 0,
                                    brv::BandDepth depth = brv::BandDepth::Kept);

// The first step of a render: the depth buffer to 0 (nothing drawn) and the
// pixels to "3D Background ".
void ClearView3D(TDIBitmap8& bitmap);

// The model pass alone for another model, into the same pixels and depth
// buffer: used for the reference model.
void RenderReferenceModel3D(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                            const brv::RenderContext& context, brv::ModelPassStorage& storage);

// The skin painter's view, in two steps around its own bookkeeping of the
// area the model covers. ProjectModel3D is the model pass's projection alone:
// it leaves in the storage where each vertex lies (px, py, projects) and fills
// the context's picking arrays as the 3D view does. DrawTexelMappedModel3D
// then draws the faces the model pass would draw (visible, every corner
// projected, facing the camera while options.cull is set), textured with skin
// context.CurrentSkin, and writes at each pixel it draws the skin column and
// row it shows into the maps (top-down, stride elements a row). It draws
// nothing without that skin or when the storage was not projected for this
// model.
void ProjectModel3D(const TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                    const brv::RenderContext& context, brv::ModelPassStorage& storage);
void DrawTexelMappedModel3D(TDIBitmap8& bitmap, const TCompleteModel& model, const TViewOptions& options,
                            const brv::RenderContext& context, brv::ModelPassStorage& storage, int16_t* columnMap,
                            int16_t* rowMap);
// The origin axes as the 3D view draws them: nothing when an end lies behind
// the camera.
void DrawOrigin3D(TDIBitmap8& bitmap, const CameraSettings& camera);

// The ground grid at GroundGridHeight, GridSize apart from GridMin to GridMax.
// A spacing that is not a positive number, or one that would give more than
// kMaxGridLines lines, draws nothing.
void DrawGroundGrid3D(TDIBitmap8& bitmap, const CameraSettings& camera, const brv::RenderContext& context);

namespace brv {
constexpr int32_t kMaxGridLines = 2048;
}
