#pragma once
// The selection and visibility commands' work on a model, by selection mode:
// the display vertices (smVertices), the triangles (smFaces) or the bones
// (smBones). The selection belongs to the model as a whole, not to a frame.
#include <cstdint>
#include <vector>

#include "EditorTypes.h"
#include "Model.h"

namespace brv {

// The selected flags of the mode's elements in element order (GetSelectionFlags
// kind 0 or 1); empty in bone mode.
std::vector<uint8_t> SelectionFlags(const TCompleteModel& model, TSelectionMode mode);

// Every visible vertex or triangle selected (or deselected); hidden ones keep
// their flag. In bone mode every bone.
void SelectAllVisible(TCompleteModel& model, TSelectionMode mode, bool select);
// The selected flag of every visible vertex or triangle flips; bones stay.
void InvertVisibleSelection(TCompleteModel& model, TSelectionMode mode);
// The selection grown over every piece of triangles it touches, hidden or not.
void SelectConnectedPieces(TCompleteModel& model, TSelectionMode mode);
// The selection grown by one ring of triangles in a single pass. Vertices: the
// corners of every triangle with a selected corner. Faces: every triangle whose
// corners all lie on the triangles that share some but not all corners with
// the selected ones. Nothing is deselected.
void SelectTouching(TCompleteModel& model, TSelectionMode mode);

// The selected vertices or triangles are hidden and deselected.
void HideSelected(TCompleteModel& model, TSelectionMode mode);
// The unselected ones are hidden.
void HideUnselected(TCompleteModel& model, TSelectionMode mode);
// Every vertex or triangle is shown; the selection stays.
void UnhideAll(TCompleteModel& model, TSelectionMode mode);

}  // namespace brv
