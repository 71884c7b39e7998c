#pragma once
// The skin editor's edits of a model, without the window: which skin vertices
// an edit acts on, the selection commands, the transform steps of the mouse
// tools, Mirror, Weld, Delete Sel. and Detach, and the management of the skin
// images (insert, remove, resize). The skin editor's handlers run them and
// record the undo steps.
//
// A triangle corner whose skin index lies outside the skin vertices (a damaged
// file) takes part in nothing and is never renumbered onto another vertex.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/Model.h"

namespace brv {

// The skin selection modes: the tools act on skin vertices or on skin faces.
constexpr int kSkinVertexMode = 0;
constexpr int kSkinFaceMode = 1;

// One byte per skin vertex, 1 where an edit in the mode acts: the selected
// skin vertices, or every skin vertex of a skin-selected triangle.
std::vector<uint8_t> AffectedSkinVerts(const TCompleteModel& model, int mode);
// Whether anything is selected: a skin vertex, or a skin-selected triangle.
bool AnySkinSelection(const TCompleteModel& model, int mode);
// The flags the mode selects by, one per skin vertex or triangle.
std::vector<uint8_t> SkinSelectionFlags(const TCompleteModel& model, int mode);
void SetSkinSelectionFlags(TCompleteModel& model, int mode, const std::vector<uint8_t>& flags);

// Select Connected and Select Touching in the mode.
void SelectConnectedSkin(TCompleteModel& model, int mode);
void SelectTouchingSkin(TCompleteModel& model, int mode);

// Moves every masked skin vertex to where `to` maps it, but only when every
// one of them lands on the skin (0 <= s < skinwidth where checkS, 0 <= t <
// skinheight where checkT); true when they moved.
bool MoveSkinVertsWithin(TCompleteModel& model, const std::vector<uint8_t>& mask,
                         const std::function<void(double& s, double& t)>& to, bool checkS = true,
                         bool checkT = true);

// Mirrors the affected skin vertices about their mean along s (x) and t (y),
// each axis only when every one of them stays on the skin.
void MirrorSkinVerts(TCompleteModel& model, int mode, bool x, bool y);

// True when a triangle that is not skin-selected uses the skin vertex.
bool SkinVertUsedByUnselectedFace(const TCompleteModel& model, int index);

// Every corner on a selected skin vertex moves onto the lowest selected one;
// then the unused skin vertices are dropped.
void WeldSkinVerts(TCompleteModel& model);
// Removes the selected skin vertices; a triangle that used one gets the
// indices 0, 0, 0. False, changing nothing, when it would remove every skin
// vertex (triangles would name one the model no longer has).
bool DeleteSelectedSkinVerts(TCompleteModel& model);
// The skin vertices that Detach would add for the skin-selected triangles.
int32_t DetachCount(const TCompleteModel& model);
// Gives the skin-selected triangles their own copies of the skin vertices
// they share with the other triangles; false when none was needed.
bool DetachSkinFaces(TCompleteModel& model);

// Skin images. Names stay with their slots: only pixel buffers move.
// Inserts a copy of skin `source` (a blank skin when the model has no such
// skin) at `slot`, moving the skins from there up one slot. Needs fewer than
// 32 skins and 0 <= slot <= num_skins.
void InsertSkinCopy(TCompleteModel& model, int slot, int source);
// Removes skin `index`, moving the skins above down one slot.
void RemoveSkin(TCompleteModel& model, int index);
// Every skin becomes a blank w x h image and every skin vertex is scaled with
// it. Throws std::bad_alloc, changing nothing, without memory.
void ResizeSkins(TCompleteModel& model, int32_t w, int32_t h);
// Every skin becomes w x h keeping its top-left pixels (the rest index 0), and
// every skin vertex is scaled with it (32-bit factors). Throws std::bad_alloc,
// changing nothing, without memory.
void CropSkins(TCompleteModel& model, int32_t w, int32_t h);

}  // namespace brv
