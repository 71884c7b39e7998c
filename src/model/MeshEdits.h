#pragma once
// The geometry commands' work on a model outside the mouse tools: deleting,
// mirroring, flipping, subdividing and welding the selection, and pasting a
// copied model into it. Every edit that changes a count builds all its new
// arrays before it frees an old one, so a lack of memory (std::bad_alloc)
// leaves the model as it was. None of them stores the working vertices or
// makes an undo step: the commands do that around them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EditorTypes.h"
#include "Geometry.h"
#include "Model.h"

namespace brv {

// Tells the user (under "Error") that an edit would give the model more
// vertices or skin vertices than its 16-bit indices reach: "<doing> would give
// the model <count> <what>; a model holds at most 32767."
void ReportIndexLimit(const std::string& doing, size_t count, const std::string& what);

// Deletes every selected display vertex, hidden or not, and every triangle
// that uses one; the rest keep their order and whole records and are
// renumbered in the display, every frame and the triangles. Skin vertices
// stay. True when anything was removed.
bool DeleteSelectedVertices(TCompleteModel& model);
// Deletes the selected triangles; with deleteIsolated also every vertex that
// no remaining triangle uses (one unused before as well), renumbered as above.
// True when anything was removed.
bool DeleteSelectedFaces(TCompleteModel& model, bool deleteIsolated);

// Which coordinates a mirror reflects through the centre.
struct MirrorAxes {
  bool x = false, y = false, z = false;
};
// Reflects the selected display vertices (smVertices) or every corner of a
// selected triangle (smFaces), hidden or not, through `centre`, in the
// display and in the stored frames firstFrame ... lastFrame that the model has
// (none when lastFrame < firstFrame). True when a vertex moved.
bool MirrorSelection(TCompleteModel& model, TSelectionMode mode, const Vector3& centre, MirrorAxes axes,
                     int32_t firstFrame, int32_t lastFrame);

// Exchanges the first and third corner (and skin corner) of every selected
// triangle, hidden or not. Returns how many were turned.
int FlipSelectedFaces(TCompleteModel& model);

// Splits every selected triangle, hidden or not, at its centroid into three
// triangles of the same winding: in every frame a new vertex at the mean of the
// corners, a new skin vertex at the mean of its skin corners where those are
// three different ones, the display a copy of frame currentFrame's new array.
// Refuses with a message past the 16-bit indices (the model unchanged; false).
bool SubdivideSelectedFaces(TCompleteModel& model, int32_t currentFrame);

// Welds the selected display vertices (hidden or not) into the first of them,
// placed in every frame at their mean; the triangles follow the renumbering
// (collapsed ones stay), the display becomes default records (nothing selected
// or hidden) at the welded positions. False, changing nothing, when nothing
// is selected.
bool WeldSelectedVertices(TCompleteModel& model);

// The clipboard's chosen vertices, one mark per clipboard vertex: its selected
// display vertices (smVertices), the corners of its selected triangles
// (smFaces), none in bone mode.
std::vector<uint8_t> ChosenClipboardVertices(const TCompleteModel& clipboard, uint8_t clipboardMode);

// Blends each chosen clipboard vertex i into display vertex i of the model by
// `factor` (0 keeps, 1 replaces) and selects it; only the indices both models
// have are paired. smVertices deselects the other paired vertices; smFaces
// gives every paired triangle the clipboard triangle's selection. True when a
// vertex was blended.
bool PasteReplace(TCompleteModel& model, const TCompleteModel& clipboard, uint8_t clipboardMode, float factor);

// Appends the chosen clipboard vertices (whole records, the same in every
// frame), the clipboard triangles whose corners were all appended and the skin
// vertices those use (selected), and selects what was appended in the
// clipboard's mode (bone mode: deselects everything). The display becomes a
// copy of frame currentFrame's new array. Refuses with a message past the
// 16-bit indices (the model unchanged; false).
bool PasteAppend(TCompleteModel& model, const TCompleteModel& clipboard, uint8_t clipboardMode, int32_t currentFrame);

// Blends each chosen clipboard vertex j into vertex j of every stored frame
// firstFrame ... lastFrame that the model has (only indices both models have),
// clearing the record's last reserved float. The display is not touched. True
// when a vertex was blended.
bool PasteToRange(TCompleteModel& model, const TCompleteModel& clipboard, uint8_t clipboardMode, float factor,
                  int32_t firstFrame, int32_t lastFrame);

}  // namespace brv
