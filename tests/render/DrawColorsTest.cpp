// The named drawing colours with their defaults, and the three lights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "render/DrawColors.h"

namespace {

// Each row ties a name and a default to the address of one field, so an entry pointing at the
// wrong field is caught even when both hold the same value, such as 221. Names are compared
// exactly, trailing spaces included.
TEST(DrawColors, NamesDefaultsAndTable) {
  const struct {
    const char* name;
    uint8_t value;
    const uint8_t* field;
  } table[kColorCount] = {
      {"Tick", 56, &DrawColors.Tick},
      {"Bone", 12, &DrawColors.Bone},
      {"Textured Selection", 224, &DrawColors.TexturedSelection},
      {"Background", 8, &DrawColors.Background},
      {"3D Background ", 8, &DrawColors.Background3D},
      {"Wireframe ", 0, &DrawColors.Wireframe},
      {"3D Wireframe", 0, &DrawColors.Wireframe3D},
      {"Grid", 251, &DrawColors.Grid},
      {"3D Grid", 251, &DrawColors.Grid3D},
      {"Vertex Selection ", 221, &DrawColors.VertexSelection},
      {"Face Selection ", 221, &DrawColors.FaceSelectionOutline},
      {"Bone Selection ", 221, &DrawColors.BoneSelection},
      {"Normal Hilight", 221, &DrawColors.NormalHilight},
      {"Normal Lolight", 234, &DrawColors.NormalLolight},
      {"Select Box", 112, &DrawColors.SelectBox},
      {"Origin", 251, &DrawColors.Origin},
      {"3D Face", 15, &DrawColors.Face3D},
      {"Face Selection", 224, &DrawColors.FaceSelection},
      {"Skin Wireframe", 8, &DrawColors.SkinWireframe},
      {"Selected Skin Wireframe", 221, &DrawColors.SelectedSkinWireframe},
      {"Skin Vertex", 254, &DrawColors.SkinVertex},
      {"Selected Skin Vertex", 221, &DrawColors.SelectedSkinVertex},
      {"X Axis", 251, &DrawColors.XAxis},
      {"Y Axis", 208, &DrawColors.YAxis},
      {"Z Axis", 176, &DrawColors.ZAxis},
  };
  // The colours are writable globals, so the defaults go in first and the values don't depend on
  // what ran before.
  DrawColors = kDefaultDrawColors;
  for (int i = 0; i < kColorCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(ColorNames[i], table[i].name);
    EXPECT_EQ(ColorTable[i], table[i].field);
    EXPECT_EQ(*ColorTable[i], table[i].value);
  }
  // NumColors stops short of kColorCount: indices 0 to 21 end at Selected Skin Vertex, and the
  // three axis colours at 22 to 24 lie past it.
  EXPECT_EQ(NumColors, 22);
  // Writing through the table changes the colour the renderers read.
  *ColorTable[16] = 99;
  EXPECT_EQ(DrawColors.Face3D, 99);
  DrawColors = kDefaultDrawColors;
}

TEST(DrawColors, LightsAndTheLightOnAFace) {
  const float dirs[3][3] = {{0.57735f, 0.57735f, 0.57735f}, {-0.6666f, 0.6666f, 0.3333f},
                            {0.08909f, -0.89087f, -0.445435f}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(LightDirections[i].x, dirs[i][0]);
    EXPECT_EQ(LightDirections[i].y, dirs[i][1]);
    EXPECT_EQ(LightDirections[i].z, dirs[i][2]);
  }
  ASSERT_EQ(NumLights, 3);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A light adds the dot product of its direction and the normal when that is positive, and the
  // sum is capped at 1. For (0, 0, 1) with one light, 128 * 0.57735 = 73.9 gives 73.
  const struct {
    Vector3 n;
    int32_t lights;
    int level;  // trunc(128 * light)
  } cases[] = {
      {Vector3(0, 0, 1), 3, 116},  // 0.57735 + 0.3333, light 2 faces away
      {Vector3(0, 0, 1), 2, 116},
      {Vector3(0, 0, 1), 1, 73},
      {Vector3(0.57735f, 0.57735f, 0.57735f), 3, 128},  // more than 1 is 1
      {Vector3(0, 0, -1), 1, 0},
      {Vector3(nan, 0, 1), 3, 0},
      {Vector3(0, 0, 1), 7, 116},  // never more than the three lights
      {Vector3(0, 0, 1), -1, 0},
  };
  for (const auto& k : cases) {
    // LightAmount reads its light count from this global, so it is set before each call and put
    // back to 3 after the loop.
    NumLights = k.lights;
    EXPECT_EQ(static_cast<int>(128 * brv::LightAmount(k.n)), k.level) << k.lights;
  }
  NumLights = 3;
}

}  // namespace
