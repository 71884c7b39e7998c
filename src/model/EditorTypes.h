#pragma once
// Enumerations of the editor's state that the GUI-free core reads and the main
// window owns: one definition, so both sides use the same names and values.
// The types carry a T prefix so that the window's variables can keep the plain
// names (ToolState, SelectionMode, AxisMode, ActiveView).
#include <cstdint>

// State of the mouse tools (main window, skin editor, skin painter).
enum TToolState : uint8_t {
  tsIdle = 0,
  tsSelect = 1,
  tsBoxSelect = 2,
  tsBoxDeselect = 3,
  tsDeselect = 4,
  tsPan = 5,
  // 6 is not used.
  tsRotate = 7,
  tsMove = 8,
  tsScale = 9,
  tsCreateVertex = 10,
  tsCreateVertexStart = 11,
  tsBuildFace = 12,
  tsBuildFace1 = 13,
  tsBuildFace2 = 14,
  tsBuildFace3 = 15,
  tsCreateBone = 16,
  tsAssignBone = 17,
  tsAssignVerts = 18,
  tsDraw = 19,
  tsResizeViews = 20,
  tsPickColor = 21,
};

// The four views of the main window. The view bitmaps are indexed in another
// order (XY, ZY, XZ, 3D).
enum TView : uint8_t {
  vwXY = 0,  // top left: screen right = +y, screen down = +x
  vwXZ = 1,  // bottom right: screen right = -x, screen up = +z
  vwZY = 2,  // bottom left: screen right = +y, screen up = +z
  vw3D = 3,  // top right: perspective
};

// What the selection works on.
enum TSelectionMode : uint8_t {
  smVertices = 0,
  smFaces = 1,
  smBones = 2,
};

// How a drag's screen axes map to model axes.
enum TAxisMode : uint8_t {
  amLocal = 0,
  amView = 1,
  amWorld = 2,
};
