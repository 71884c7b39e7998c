#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "AllocationLimit.h"

TEST(LowMemory, LargeAllocationsFailWhileTheLimitHolds) {
  {
    brv::test::AllocationLimit limit(1 << 20);
    EXPECT_THROW(std::vector<char>(2 << 20), std::bad_alloc);
    std::vector<char> small(100);
    EXPECT_EQ(small.size(), 100u);
  }
  std::vector<char> big(2 << 20);
  EXPECT_EQ(big.size(), size_t(2 << 20));
}
