#pragma once
// The named drawing colours of every view and the fixed directional lights of
// the 3D views.
#include <cstdint>

#include "model/Geometry.h"

// One palette index per drawing colour, in the order of ColorNames.
struct TDrawColors {
  uint8_t Tick;                   // "Tick": vertex ticks
  uint8_t Bone;                   // "Bone": bones in the 2D views
  uint8_t TexturedSelection;      // "Textured Selection": base of the tinted ramp
  uint8_t Background;             // "Background": 2D views
  uint8_t Background3D;           // "3D Background "
  uint8_t Wireframe;              // "Wireframe ": outlines in the 2D views
  uint8_t Wireframe3D;            // "3D Wireframe"
  uint8_t Grid;                   // "Grid": no view draws with it
  uint8_t Grid3D;                 // "3D Grid": the ground grid
  uint8_t VertexSelection;        // "Vertex Selection "
  uint8_t FaceSelectionOutline;   // "Face Selection " (with the blank): outlines
  uint8_t BoneSelection;          // "Bone Selection "
  uint8_t NormalHilight;          // "Normal Hilight": the half at the face
  uint8_t NormalLolight;          // "Normal Lolight": the half at the tip
  uint8_t SelectBox;              // "Select Box": rubber band and tool guides
  uint8_t Origin;                 // "Origin"
  uint8_t Face3D;                 // "3D Face": shade-table row of solid faces
  uint8_t FaceSelection;          // "Face Selection" (no blank): solid selected faces
  uint8_t SkinWireframe;          // "Skin Wireframe"
  uint8_t SelectedSkinWireframe;  // "Selected Skin Wireframe"
  uint8_t SkinVertex;             // "Skin Vertex"
  uint8_t SelectedSkinVertex;     // "Selected Skin Vertex"
  uint8_t XAxis;                  // "X Axis": nothing
  uint8_t YAxis;                  // "Y Axis": nothing
  uint8_t ZAxis;                  // "Z Axis": nothing
};

constexpr int32_t kColorCount = 25;
static_assert(sizeof(TDrawColors) == kColorCount, "one byte per drawing colour");

constexpr TDrawColors kDefaultDrawColors = {56,  12,  224, 8,   8,   0,   0,   251, 251, 221, 221, 221, 221,
                                            234, 112, 251, 15,  224, 8,   221, 254, 221, 251, 208, 176};

// The colours in use; the settings window and the preferences file change them.
extern TDrawColors DrawColors;
// The names under which the colours are shown and stored (trailing blanks are
// part of the names).
extern const char* const ColorNames[kColorCount];
// Entry i addresses the colour that ColorNames[i] names.
extern uint8_t* const ColorTable[kColorCount];
// How many colours, from the first on, are shown and stored; the rest keep
// their defaults.
constexpr int32_t NumColors = 22;

// Unit directions toward the three lights.
constexpr int32_t kMaxLights = 3;
extern const Vector3 LightDirections[kMaxLights];
// How many of the lights, from light 0 on, the 3D renderers use (1 to 3).
extern int32_t NumLights;

namespace brv {

// The light that falls on a surface with normal n: the sum over the lights in
// use of their positive cosines with n, at most 1 (0 for a NaN normal).
float LightAmount(const Vector3& n);

}  // namespace brv
