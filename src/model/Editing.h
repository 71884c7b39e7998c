#pragma once
// The editing operations that the main window's mouse tools and commands run on
// the edited model. They read the editor's state from an EditorState the caller
// fills (the window keeps its own and passes it), never from a window.
#include <cstdint>

#include "EditorTypes.h"
#include "Geometry.h"
#include "Model.h"

// The part of the editor's state that the editing operations read. ApplyViewDrag
// also accumulates DragTotal and sets BoneDelta.
struct EditorState {
  TSelectionMode SelectionMode = smVertices;
  TToolState ToolState = tsIdle;
  TView ActiveView = vwXY;
  TAxisMode AxisMode = amView;
  float ViewZoom = 1.0f;
  // The axis buttons: down = the axis takes part in a drag.
  bool XBut = true;
  bool YBut = true;
  bool ZBut = true;
  // Height in pixels of the active view's area; rotate and scale steps are
  // measured against it.
  int32_t ViewHeight = 0;
  Matrix3 DragMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t CurrentFrame = 0;
  TCompleteModel* ReferenceShown = nullptr;  // the reference model drawn, or null
  Vector3 DownPoint{0, 0, 0};
  Vector3 DragTotal{0, 0, 0};
  Vector3 BoneDelta{0, 0, 0};
};

// Centre of the visible selected vertices (smVertices) or of the visible
// vertices of the visible selected triangles (smFaces); (0, 0, 0) otherwise.
Vector3 GetSelectionCentre(const TCompleteModel& model, TSelectionMode mode);

// One step of a move, rotate or scale drag from (lastX, lastY) to (x, y) in
// window pixels, applied to `vertices` (the display array or one frame's array
// of `model`, num_xyz entries) where `mask` is set, or to the selected bones.
// Returns 1 when it applied a step, else 0.
int ApplyViewDrag(TCompleteModel& model, ModelVertex* vertices, const uint8_t* mask, EditorState& state,
                  int lastX, int x, int lastY, int y);

// One mouse step of an edit drag over the frames an edit acts on. Without the
// effect range it moves the working vertices (model.display). With it, every
// frame of first ... last (bounded by the caller) once, and the working
// vertices too when the current frame lies in the range; DragTotal grows by one
// step either way. The vertices end as one ApplyViewDrag per array leaves them,
// but hidden elements are deselected and the normals recomputed once for the
// whole step, not once per frame. Returns 1 when any array was changed.
int ApplyViewDragToFrames(TCompleteModel& model, const uint8_t* mask, EditorState& state, bool effectRange,
                          int32_t first, int32_t last, int lastX, int x, int lastY, int y);

// Normals and centres of every triangle from the display vertices, with the
// bones posed for `currentFrame`; the same for `reference` when it is given.
void RecomputeFaceNormals(TCompleteModel& model, int32_t currentFrame, TCompleteModel* reference = nullptr);
// The same from frame `frame`'s vertices (no bones posed); the reference only
// when it has that frame.
void RecomputeFrameFaceNormals(TCompleteModel& model, int32_t frame, TCompleteModel* reference = nullptr);
// The same from the display vertices without posing the bones (the frames
// as they are stored).
void RecomputeDisplayFaceNormals(TCompleteModel& model);
// The same for the selected triangles only, from the display vertices.
void RecomputeSelectedFaceNormals(TCompleteModel& model);

// True when the unordered edges {a, b} and {c, d} are the same (a repeated
// index matches: SameEdge(3, 3, 3, 7) holds).
bool SameEdge(int a, int b, int c, int d);

// Hidden triangles and hidden display vertices lose their selection.
void DeselectHidden(TCompleteModel& model);

// Extrudes the selected faces by `distance` along their mean outward normal in
// every frame, joining the border of the selection with side faces. Refuses
// with a message (and changes nothing) outside face mode, without selected
// faces, without frames, past the 16-bit vertex index, or without memory.
// Returns true when it extruded.
bool ExtrudeSelectedFaces(TCompleteModel& model, float distance, const EditorState& state);

// The matrix that maps a view's screen axes (right, up, depth) to model axes.
Matrix3 GetAxisMatrix(TAxisMode axisMode, TView activeView);

// Whether anything is selected in the selection mode.
bool AnythingSelected(const TCompleteModel& model, TSelectionMode mode);
