#include <gtest/gtest.h>

#include <memory>

#include "model/Bones.h"

TEST(Bones, NewBone) {
  auto b = std::make_unique<TBone>(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(b->position.x, 1.0f);
  EXPECT_EQ(b->rest_position.z, 3.0f);
  EXPECT_EQ(b->angle_xy[2047], 0.0f);
  EXPECT_EQ(b->scale_z[100], 1.0f);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(b->name[0], '\0');
}
