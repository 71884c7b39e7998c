/*
 * Holds the palette indices used for drawing and works out the directional light on a surface.
 * ColorNames and ColorTable run in parallel, so one index gives a colour's label and the address
 * of its byte in DrawColors; a write through the table changes DrawColors itself. LightAmount
 * reads NumLights afresh at each call.
 */
#include "render/DrawColors.h"

#include <algorithm>

TDrawColors DrawColors = kDefaultDrawColors;

const char* const ColorNames[kColorCount] = {
    "Tick",           "Bone",
    "Textured Selection", "Background",
    "3D Background ", "Wireframe ",
    "3D Wireframe",   "Grid",
    "3D Grid",        "Vertex Selection ",
    "Face Selection ", "Bone Selection ",
    "Normal Hilight", "Normal Lolight",
    "Select Box",     "Origin",
    "3D Face",        "Face Selection",
    "Skin Wireframe", "Selected Skin Wireframe",
    "Skin Vertex",    "Selected Skin Vertex",
    "X Axis",         "Y Axis",
    "Z Axis",
};

// Keep the order in step with ColorNames: a missing entry still compiles and leaves a null pointer
// at the end.
uint8_t* const ColorTable[kColorCount] = {
    &DrawColors.Tick,           &DrawColors.Bone,
    &DrawColors.TexturedSelection, &DrawColors.Background,
    &DrawColors.Background3D,   &DrawColors.Wireframe,
    &DrawColors.Wireframe3D,    &DrawColors.Grid,
    &DrawColors.Grid3D,         &DrawColors.VertexSelection,
    &DrawColors.FaceSelectionOutline, &DrawColors.BoneSelection,
    &DrawColors.NormalHilight,  &DrawColors.NormalLolight,
    &DrawColors.SelectBox,      &DrawColors.Origin,
    &DrawColors.Face3D,         &DrawColors.FaceSelection,
    &DrawColors.SkinWireframe,  &DrawColors.SelectedSkinWireframe,
    &DrawColors.SkinVertex,     &DrawColors.SelectedSkinVertex,
    &DrawColors.XAxis,          &DrawColors.YAxis,
    &DrawColors.ZAxis,
};

const Vector3 LightDirections[kMaxLights] = {
    Vector3(0.57735f, 0.57735f, 0.57735f),
    Vector3(-0.6666f, 0.6666f, 0.3333f),
    Vector3(0.08909f, -0.89087f, -0.445435f),
};

int32_t NumLights = 3;

namespace brv {

float LightAmount(const Vector3& n) {
  // The settings window keeps the count in 1 to 3; never index past the table.
  const int32_t count = std::clamp<int32_t>(NumLights, 0, kMaxLights);
  float t = 0;
  for (int32_t i = 0; i < count; ++i) {
    const float d = LightDirections[i].x * n.x + LightDirections[i].y * n.y + LightDirections[i].z * n.z;
    // A light behind the surface must not darken what the others give; a NaN fails this test too.
    if (d > 0) t += d;
  }
  // With n equal to light 0's direction the sum is about 1 + 0.19, light 2 being behind, and is
  // cut to 1.
  return t > 1.0f ? 1.0f : t;
}

}  // namespace brv
