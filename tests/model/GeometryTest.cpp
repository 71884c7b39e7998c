#include <gtest/gtest.h>

#include <cmath>

#include "model/Geometry.h"

TEST(Geometry, NormalizeAndRotation) {
  Vector3 v(3, 0, 4);
  v.Normalize();
  EXPECT_EQ(v.x, 0.6f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.8f);
  Vector3 z(0, 0, 0);
  z.Normalize();
  EXPECT_EQ(z.x, 0.0f);
  Matrix3 m;
  BuildRotationMatrix(0, 0, 0, m);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.m[i], (i % 4 == 0) ? 1.0f : 0.0f) << i;
}
