#pragma once
// Skin vertices laid out by projecting the faces selected in the main window
// onto an axis plane: the faces that face one of six directions get new skin
// vertices where their vertices fall on the plane, fitted into a rectangle of
// the skin.
#include <cstdint>

#include "model/Model.h"

namespace brv {

// Directions, as the Get Position From Model dialog numbers them.
enum SkinProjectionDirection : uint8_t {
  kProjectFront = 1,
  kProjectBack = 2,
  kProjectLeft = 3,
  kProjectRight = 4,
  kProjectTop = 5,
  kProjectBottom = 6,
};

// Where the projection takes its face normals from.
struct SkinProjectionState {
  int skinSelectionMode = 0;  // 0 skin vertices, 1 skin faces
  int32_t currentFrame = 0;
  TCompleteModel* reference = nullptr;  // the reference model shown, or null
};

// Projects the selected faces whose normals lie within `tolerance` degrees of
// the direction into the rectangle (x1, y1)-(x2, y2). Points that share one s
// (or one t) are placed at x1 (or y1). Returns 1; 0, with only the face
// normals recomputed, when the new skin vertices would pass the 16-bit skin
// index (kMaxIndexedVerts).
int ProjectSkinVertices(TCompleteModel& model, uint8_t direction, double tolerance, float x1, float y1, float x2,
                        float y2, uint8_t mirror, const SkinProjectionState& state);

}  // namespace brv
