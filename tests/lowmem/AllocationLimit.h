#pragma once
// This test program replaces the global allocator so that a test can make large
// allocations fail with std::bad_alloc, as they do when memory runs out.
#include <cstddef>

namespace brv::test {

// While it lives, every allocation of at least `bytes` throws std::bad_alloc
// (or returns null for the nothrow forms).
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  std::size_t previous_;
};

}  // namespace brv::test
