/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * refuse a request of g_limit bytes or more. AllocationLimit sets this shared limit and puts the
 * former one back when it ends, so nested limits must end in reverse order.
 */
#include "AllocationLimit.h"

#include <cstdlib>
#include <new>

namespace {
// 0: no limit.
std::size_t g_limit = 0;

void* Allocate(std::size_t n) {
  // The size of a single request counts, not the total in use.
  if (g_limit != 0 && n >= g_limit) return nullptr;
  // malloc(0) may return null, which would look like a failure here.
  return std::malloc(n ? n : 1);
}
void* AllocateOrThrow(std::size_t n) {
  void* p = Allocate(n);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

namespace brv::test {
AllocationLimit::AllocationLimit(std::size_t bytes) : previous_(g_limit) { g_limit = bytes; }
AllocationLimit::~AllocationLimit() { g_limit = previous_; }
}  // namespace brv::test

// Every non-aligned form is replaced, so that each allocation and its release
// meet in malloc and free.
void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
