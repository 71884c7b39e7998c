// The depth-tested triangle rasterisers and the depth-tested line.
//
// Every triangle operation shares one edge walk (rows from the top corner down,
// two edges leaving the top corner and each moving on at its end corner) and
// one span scheme; they differ in what they interpolate and what they write.
// Bad numbers are made harmless on the way in: corner positions are clamped to
// +-2^24 pixels (a NaN position draws nothing), texture coordinates to +-32767
// texels and light to 0 ... 2^30; rows and columns outside the bitmap are
// skipped in one jump instead of being walked, and every texel read is confined
// to the texture.
//
// What lies where, top to bottom:
// - limits, truncations and the four-lane vectors (F4: x, z, s, t);
// - corners: reading either form (TriangleCorners, SplitCorners), making them
//   safe (LoadCorners), and what the whole triangle keeps to (BoundsOf);
// - the edge walk (Edge, WalkRows, WalkTriangle);
// - the span: its set-up (SetUpSpan), the bitmap's set-up (MakeSetup), the
//   texel reads (Texel, TexelOffsets) and the drawer (SpanDrawer: RunBlocks
//   four columns at a time, Run one column at a time);
// - the operations (FlatTriangle ... TintedTexturedTriangle, the tint with a
//   span of its own), then TDIBitmap8's members and the depth-tested line.
//
// Instruction sets: the code is written with the compilers' vector extensions;
// three places take intrinsics where the processor has them. LaneBits and
// TexelOffsets use SSE2, RunBlocks stores with AVX-512 (VL and BW) masks or
// else blends with kByteMasks. Each path is built and tested: the test build
// (x86-64 baseline) takes SSE2, the release build on a processor with AVX-512
// takes the masked stores, and BRAVIK_GENERIC_VECTORS (a configuration of
// scripts/test.sh) takes the plain vector code everywhere.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
// The paths in use: masked stores, SSE2, or neither (plain vector code).
#if defined(BRAVIK_GENERIC_VECTORS)
#define BRV_MASKED_STORES 0
#define BRV_SSE2 0
#elif defined(__AVX512VL__) && defined(__AVX512BW__)
#define BRV_MASKED_STORES 1
#define BRV_SSE2 1
#elif defined(__SSE2__)
#define BRV_MASKED_STORES 0
#define BRV_SSE2 1
#else
#define BRV_MASKED_STORES 0
#define BRV_SSE2 0
#endif
#if BRV_MASKED_STORES
#include <immintrin.h>
#elif BRV_SSE2
#include <emmintrin.h>
#endif

#include "render/DIBitmap8.h"
#include "render/LineWalk.h"

namespace {

using brv::CornerPosition;
using brv::RasterSetup;
using brv::SplitCorners;

constexpr int64_t kFullLight = int64_t{1} << 30;
constexpr float kCoordLimit = 16777216.0f;  // 2^24 pixels
constexpr float kTexLimit = 32767.0f;       // keeps 16.16 values inside 32 bits
// Rows or pixels outside the bitmap are stepped over one by one (so that the
// values arrive exactly as a full walk would leave them) up to this many;
// beyond it they are jumped over in one multiplication.
constexpr int64_t kExactSkip = 4096;

float ClampTo(float v, float limit) {
  if (!(v == v)) return 0;
  return std::clamp(v, -limit, limit);
}

// The integer part of a 16.16 value, confined to 0 ... size - 1.
inline int32_t TexelIndex(uint32_t fixed, int32_t size) {
  const int32_t i = static_cast<int32_t>(fixed) >> 16;
  return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

// The integer part of a float texel coordinate, confined to 0 ... size - 1.
inline int32_t TexelIndex(float v, int32_t size) {
  if (!(v >= 0)) return 0;
  if (!(v < static_cast<float>(size))) return size - 1;
  return static_cast<int32_t>(v);
}

// trunc(v) of a value already known to be finite and within +-2^26.
inline int32_t Trunc(float v) { return static_cast<int32_t>(v); }

// trunc(v) into 64 bits for light values; NaN gives 0.
int64_t TruncLight(double v) {
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::clamp(v, -4.0e18, 4.0e18));
}

// Four single-precision lanes: x, z, s, t. Each lane of an operation on them
// is the IEEE operation of its scalar, so stepping the four values together
// gives exactly what stepping them one by one gives.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));

// Bit k set where lane k of a comparison's result is set.
inline uint32_t LaneBits(I4 m) {
#if BRV_SSE2
  return static_cast<uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
  return (m[0] & 1u) | (m[1] & 2u) | (m[2] & 4u) | (m[3] & 8u);
#endif
}

#if !BRV_MASKED_STORES
// For each four lane bits, the byte mask of four colour bytes in memory order.
constexpr auto kByteMasks = [] {
  std::array<uint32_t, 16> t{};
  for (uint32_t m = 0; m < 16; ++m) {
    uint8_t b[4];
    for (int k = 0; k < 4; ++k) b[k] = (m >> k) & 1 ? 0xff : 0;
    t[m] = std::bit_cast<uint32_t>(b);
  }
  return t;
}();
#endif
constexpr int kX = 0, kZ = 1, kS = 2, kT = 3;

// A corner with its values made safe.
struct Corner {
  F4 v;  // x, z, s, t
  float y;
  int64_t light;
};

// The interpolated values at one end of a span.
struct Values {
  F4 v;  // x, z, s, t
  int64_t light;
};

// The rule's hold on an edge's light: at full light or above it becomes just
// below full (and stays so).
template <bool kLight>
inline void HoldBelowFull(Values& v) {
  if constexpr (kLight) {
    if (v.light >= kFullLight) v.light = kFullLight - 1;
  }
}

template <bool kLight>
struct Edge {
  int end = 0;
  int64_t count = 0;
  Values v{};
  Values d{};

  void Start(const Corner* c, int p, int q) {
    end = q;
    const Corner& a = c[p];
    const Corner& b = c[q];
    count = static_cast<int64_t>(b.y - a.y);
    v = {a.v, a.light};
    if (count == 0) return;
    const float n = static_cast<float>(count);
    // The s and t lanes are stepped too without texture: harmless, since
    // every corner's s and t are finite and nothing reads them then.
    d.v = (b.v - a.v) / n;
    if constexpr (kLight) d.light = (b.light - a.light) / count;
  }

  void HoldLight() { HoldBelowFull<kLight>(v); }

  void Step() {
    v.v += d.v;
    if constexpr (kLight) v.light += d.light;
    --count;
  }

  // Many rows at once (rows above the bitmap). Light is held below full on
  // these rows too, as on the drawn ones.
  void Skip(int64_t n) {
    if (n <= kExactSkip) {
      while (n-- > 0) {
        HoldLight();
        Step();
      }
      return;
    }
    HoldLight();
    const float f = static_cast<float>(n);
    v.v += d.v * f;
    if constexpr (kLight) v.light += d.light * n;
    count -= n;
  }
};

static_assert(offsetof(ProjectedVertex, s) == 0 && offsetof(ProjectedVertex, t) == 4 &&
              offsetof(ProjectedVertex, x) == 8 && offsetof(ProjectedVertex, y) == 12);

// A corner as it was given: x, z, s and t (the lanes of Corner), y and light.
struct RawCorner {
  F4 v;
  float y;
  int32_t light;
};

// Corner i of a triangle; false when it is missing.
[[gnu::always_inline]] inline bool ReadCorner(const TriangleCorners& tc, int i, RawCorner& out) {
  const ProjectedVertex* p = tc.corner[i];
  if (p == nullptr) return false;
  // s, t, x and y in one read, z beside them.
  F4 stxy, z{};
  std::memcpy(&stxy, reinterpret_cast<const unsigned char*>(p) + offsetof(ProjectedVertex, s), sizeof stxy);
  z[0] = p->z;
  out.v = __builtin_shufflevector(stxy, z, 2, 4, 0, 1);
  out.y = stxy[3];
  out.light = p->light;
  return true;
}

[[gnu::always_inline]] inline bool ReadCorner(const SplitCorners& tc, int i, RawCorner& out) {
  const CornerPosition* p = tc.position[i];
  const float* st = tc.st[i];
  if (p == nullptr || st == nullptr) return false;
  // x, y, z and light in one read, s and t in another.
  F4 xyzl, st2{};
  std::memcpy(&xyzl, p, sizeof xyzl);
  std::memcpy(&st2, st, 2 * sizeof(float));
  out.v = __builtin_shufflevector(xyzl, st2, 0, 2, 4, 5);
  out.y = xyzl[1];
  out.light = p->light;
  return true;
}
static_assert(sizeof(CornerPosition) == 4 * sizeof(float) && offsetof(CornerPosition, light) == 3 * sizeof(float));

// Reads the three corners (light only where it is interpolated); false when
// a corner is missing or a position is not a number.
template <bool kLight, class Corners>
[[gnu::always_inline]] inline bool LoadCorners(const Corners& tc, Corner* c) {
  // The usual corner (x, s and t within their limits, z a number) is taken
  // as it is after one test of all four lanes.
  const F4 limit = {kCoordLimit, std::numeric_limits<float>::infinity(), kTexLimit, kTexLimit};
  for (int i = 0; i < 3; ++i) {
    RawCorner p;
    if (!ReadCorner(tc, i, p)) return false;
    const F4 v = p.v;
    const float y = p.y;
    const I4 within = (v <= limit) & (v >= -limit);
    if (LaneBits(within) == 15 && std::fabs(y) <= kCoordLimit) {
      c[i].v = v;
      c[i].y = y;
    } else {
      if (!(v[kX] == v[kX]) || !(y == y)) return false;
      c[i].v = F4{ClampTo(v[kX], kCoordLimit), v[kZ], ClampTo(v[kS], kTexLimit), ClampTo(v[kT], kTexLimit)};
      c[i].y = ClampTo(y, kCoordLimit);
    }
    if constexpr (kLight) {
      c[i].light = std::clamp<int64_t>(p.light, 0, kFullLight);
    } else {
      c[i].light = 0;
    }
  }
  return true;
}

// What the whole triangle is known to keep to, from one test of its corners:
// within, every span lies inside the bitmap's columns, so that spans need no
// clipping, and can be drawn in blocks of four columns (the corners at least
// two columns inside the bitmap and four inside the row's stride, the bitmap
// at most 8,192 wide, its texture sides below 32,768 for the blocks' texel
// offsets); inside, every unclipped span reads inside the texture, so that
// such spans need no check of their own (the corners at least a texel inside
// the texture, coordinates below 2048). The edges and spans only interpolate
// between the corners (see WalkTriangle), and with at most 2,048 rows the
// rounding of all their steps together stays below a column and far below a
// texel.
struct TriangleBounds {
  bool within = false;
  bool inside = false;
};

constexpr float kMaxBoundRows = 2048, kMaxBoundCoord = 2048;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The upper limits of BoundsOf for a bitmap's corners: x, z, s and t (none
// for x where no triangle can be within).
void CornerMaxOf(const TDIBitmap8& bm, bool narrow, float* max) {
  max[kX] = bm.width <= 8192 && narrow ? static_cast<float>(std::min(bm.width, bm.stride - 2) - 3) : -kInf;
  max[kZ] = kInf;
  max[kS] = std::min(static_cast<float>(bm.tex_width), kMaxBoundCoord) - 1;
  max[kT] = std::min(static_cast<float>(bm.tex_height), kMaxBoundCoord) - 1;
}

[[gnu::always_inline]] inline TriangleBounds BoundsOf(const Corner* c, const RasterSetup& rs) {
  const F4 lo = {2, -kInf, 1, 1};
  F4 hi;
  std::memcpy(&hi, rs.cornerMax, sizeof hi);
  I4 in = (c[0].v >= lo) & (c[0].v <= hi);
  in &= (c[1].v >= lo) & (c[1].v <= hi);
  in &= (c[2].v >= lo) & (c[2].v <= hi);
  const uint32_t lanes = LaneBits(in);
  const float top = std::min(std::min(c[0].y, c[1].y), c[2].y);
  const float bottom = std::max(std::max(c[0].y, c[1].y), c[2].y);
  const bool fewRows = bottom - top <= kMaxBoundRows;
  return {fewRows && (lanes & (1u << kX)) != 0,
          fewRows && (lanes & (1u << kS | 1u << kT)) == (1u << kS | 1u << kT)};
}

// Corner (k + 1) mod 3 and (k + 2) mod 3.
constexpr int kNext[3] = {1, 2, 0}, kPrev[3] = {2, 0, 1};

// The rows of the shared edge walk (see WalkTriangle); kWithin tells the span
// that the triangle lies within the bitmap's columns.
template <bool kWithin, bool kLight, class Span>
[[gnu::always_inline]] inline void WalkRows(const Corner* c, int top, int64_t bandTop, int64_t bandEnd, Span& span) {
  Edge<kLight> a, b;
  a.Start(c, top, kNext[top]);
  b.Start(c, top, kPrev[top]);
  int64_t row = static_cast<int64_t>(c[top].y);
  int switches = 2;
  // A count never falls below 0 (an edge walks down; see WalkTriangle), so
  // while both edges have rows, both have at least one.
  for (;;) {
    while (a.count > 0 && b.count > 0) {
      if (row >= bandEnd) return;  // rows only grow: nothing more to draw
      if (row < 0) {
        const int64_t n = std::min(-row, std::min(a.count, b.count));
        a.Skip(n);
        b.Skip(n);
        row += n;
        continue;
      }
      {
        // Rows until the first edge ends or the band does, without asking
        // again at every row, the edges' values in locals. Rows of the bitmap
        // above the band are stepped as drawn rows are, without their spans,
        // so that the band's rows get the values of a walk over all rows.
        const bool above = row < bandTop;
        const int64_t n = std::min(std::min(a.count, b.count), (above ? bandTop : bandEnd) - row);
        Values av = a.v, bv = b.v;
        const Values ad = a.d, bd = b.d;
        const size_t first = static_cast<size_t>(row), end = first + static_cast<size_t>(n);
        // Not unrolled: a segment has a few rows, and an unrolled copy of the
        // inlined span only costs set-up and code.
#pragma GCC unroll 1
        for (size_t r = first; r < end; ++r) {
          HoldBelowFull<kLight>(av);
          HoldBelowFull<kLight>(bv);
          if (!above) span(r, av, bv, std::bool_constant<kWithin>());
          av.v += ad.v;
          bv.v += bd.v;
          if constexpr (kLight) {
            av.light += ad.light;
            bv.light += bd.light;
          }
        }
        a.v = av;
        b.v = bv;
        a.count -= n;
        b.count -= n;
        row += n;
      }
    }
    if (a.count <= 0) {
      a.Start(c, a.end, kNext[a.end]);
      --switches;
    }
    if (b.count <= 0) {
      b.Start(c, b.end, kPrev[b.end]);
      --switches;
    }
    if (switches <= 0) return;
  }
}

// The shared edge walk; span(row, a, b, within) draws one row between the two
// edges' current values; where inside is given it receives the triangle's
// inside bound (see BoundsOf) before the first row.
//
// An edge only ever walks towards its end corner: the first two leave the
// topmost corner, and an edge restarts alone only when it ran out strictly
// before the other, which puts its new end corner below its new start.
template <bool kLight, class Corners, class Span>
[[gnu::always_inline]] inline void WalkTriangle(const RasterSetup& rs, const Corners& tc, Span&& span,
                                              bool* inside = nullptr) {
  Corner c[3];
  if (!LoadCorners<kLight>(tc, c)) return;
  const TriangleBounds bounds = BoundsOf(c, rs);
  if (inside != nullptr) *inside = bounds.inside;
  // The least y, the lowest index among equals (without branches: which
  // corner is on top is not predictable).
  int top = c[1].y < c[0].y ? 1 : 0;
  top = c[2].y < c[top].y ? 2 : top;
  if (bounds.within) {
    WalkRows<true, kLight>(c, top, rs.bandTop, rs.bandEnd, span);
  } else {
    WalkRows<false, kLight>(c, top, rs.bandTop, rs.bandEnd, span);
  }
}

// One clipped span of the five operations that share it: its first column and
// pixel count, and the values at that column with their steps per pixel (s
// and t in 16.16 fixed point).
struct SpanSetup {
  int32_t x0 = 0;  // first column
  int32_t n = 0;   // pixel count
  float z = 0, dz = 0;
  uint32_t s = 0, ds = 0, t = 0, dt = 0;
  int64_t light = 0, dlight = 0;
  bool clipped = false;  // the span was cut at the left edge of the bitmap
};

template <bool kTex, bool kLight, bool kWithin>
[[gnu::always_inline]] inline bool SetUpSpan(int32_t width, const Values& a, const Values& b, SpanSetup& out) {
  const float ax = a.v[kX], bx = b.v[kX];
  if (!kWithin && ax < 0 && bx < 0) return false;
  if (!kWithin && ax >= width && bx >= width) return false;
  const bool flip = ax > bx;
  F4 l = flip ? b.v : a.v;
  const F4 r = flip ? a.v : b.v;
  const float w = r[kX] - l[kX];
  F4 d{};  // lane x is w / w, unused
  int64_t ll = 0, dl = 0;
  if constexpr (kLight) ll = flip ? b.light : a.light;
  if (w != 0) {
    d = (r - l) / w;
    if constexpr (kLight) dl = TruncLight(static_cast<double>((flip ? a.light : b.light) - ll) / w);
  }
  const float lx = l[kX];
  out.clipped = !kWithin && lx < 0;
  float rx = r[kX];
  if constexpr (!kWithin) {
    if (lx < 0) {
      l += d * -lx;
      if constexpr (kLight) ll = TruncLight(static_cast<double>(ll) - static_cast<double>(dl) * lx);
      l[kX] = 0;
    }
    if (rx < 0) rx = 0;
    if (rx >= width) rx = static_cast<float>(width - 1);
  }
  out.x0 = Trunc(l[kX]);
  out.n = Trunc(rx - l[kX]) + 1;  // at least 1: rx is not below lx by a pixel or more
  out.z = l[kZ];
  out.dz = d[kZ];
  if constexpr (kTex) {
    // s, t and their steps in 16.16: held within +-32767.99 (scaled), then
    // truncated into 32 bits. None of them is a NaN (the corners' s and t are
    // finite, so their differences are, and w is greater than 0), so holding
    // them needs no NaN test. A step out of range comes only with a span
    // narrower than two pixels, whose second pixel takes the held step.
    constexpr float kMax = 32767.99f * 65536.0f;
    F4 st = __builtin_shufflevector(l, d, kS, kT, 4 + kS, 4 + kT) * 65536.0f;
    st = st < kMax ? st : F4{} + kMax;
    st = st > -kMax ? st : F4{} - kMax;
    const I4 fixed = __builtin_convertvector(st, I4);
    out.s = static_cast<uint32_t>(fixed[0]);
    out.t = static_cast<uint32_t>(fixed[1]);
    out.ds = static_cast<uint32_t>(fixed[2]);
    out.dt = static_cast<uint32_t>(fixed[3]);
  }
  if constexpr (kLight) {
    out.light = ll;
    out.dlight = dl;
  }
  return true;
}

bool CanDraw(const TDIBitmap8& bm) { return bm.enabled && bm.bits != nullptr && bm.zbuffer != nullptr; }

RasterSetup MakeSetup(const TDIBitmap8& bm) {
  RasterSetup rs;
  rs.layout = bm.Layout();
  rs.enabled = bm.enabled;
  rs.width = bm.width;
  rs.rows = bm.rows;
  rs.stride = bm.stride;
  rs.texWidth = bm.tex_width;
  rs.texHeight = bm.tex_height;
  rs.texRows = bm.tex_row_offsets;
  rs.zbuffer = bm.zbuffer;
  rs.depthAt = static_cast<size_t>(bm.DepthTop()) * static_cast<size_t>(bm.stride);
  rs.drawable = CanDraw(bm);
  rs.texturable = bm.tex_row_offsets != nullptr && bm.tex_width > 0 && bm.tex_height > 0;
  rs.narrow = bm.tex_width <= 32767 && bm.tex_height <= 32767;
  CornerMaxOf(bm, rs.narrow, rs.cornerMax);
  const uint32_t w = static_cast<uint32_t>(bm.tex_width), h = static_cast<uint32_t>(bm.tex_height);
  rs.texBounds = ((h - 1) << 16) | ((w - 1) & 0xffff);
  rs.texScale = (w << 16) | 1u;
  rs.sLimit = static_cast<int64_t>(bm.tex_width) << 16;
  rs.tLimit = static_cast<int64_t>(bm.tex_height) << 16;
  rs.bandTop = bm.BandTop();
  rs.bandEnd = bm.BandEnd();
  rs.lastRow = bm.rows > 0 ? bm.bits + static_cast<size_t>(bm.rows - 1) * static_cast<size_t>(bm.stride) : bm.bits;
  return rs;
}

// Whether a setup was made from the bitmap as it is now. An operation handed
// one that was not makes one and calls itself again.
bool MadeFor(const RasterSetup& rs, const TDIBitmap8& bm) {
  return (rs.layout == bm.Layout()) & (rs.enabled == bm.enabled);
}

template <class Corners>
bool CanTexture(const RasterSetup& rs, const Corners& tc) {
  return tc.texture != nullptr && rs.texturable;
}

// The five operations that share the span: shade(texel, light) gives the
// pixel of a column from its texel (0 without texture) and light; the depth
// test picks it without a branch (which of the columns pass is not
// predictable where surfaces overlap), so shade must be safe to call for
// every column. The recording operation writes its maps (record(at, s, t))
// where a column passes.
struct NoRecord {
  void operator()(size_t, uint32_t, uint32_t) const {}
};

// The texture a span reads: its bytes, row offsets (row r at r * w) and size.
struct Texture {
  const uint8_t* bytes = nullptr;
  const int32_t* rowOfs = nullptr;
  int32_t w = 0, h = 0;
  // The limits in 16.16: the width and height shifted.
  int64_t sLimit = 0, tLimit = 0;
  // Both sides fit the signed 16-bit lanes of TexelOffsets, and its bounds
  // and scale.
  bool narrow = false;
  U4 bounds{}, scale{};
};

// True when every column of the span reads inside the texture, so that its
// texel reads need no confining.
bool SpanInTexture(const SpanSetup& sp, int32_t n, const Texture& tex) {
  const int64_t last = n - 1;
  auto inside = [last](uint32_t v, uint32_t d, int64_t limit) {
    const int64_t a = static_cast<int32_t>(v), b = a + last * static_cast<int32_t>(d);
    return a >= 0 && a < limit && b >= 0 && b < limit;
  };
  return inside(sp.s, sp.ds, tex.sLimit) && inside(sp.t, sp.dt, tex.tLimit);
}

// A texel of the texture: confined to it, or (kConfine false) where the span
// is known to lie inside.
template <bool kConfine>
inline uint8_t Texel(const Texture& tex, uint32_t s, uint32_t t) {
  if constexpr (kConfine) {
    return tex.bytes[tex.rowOfs[TexelIndex(t, tex.h)] + TexelIndex(s, tex.w)];
  } else {
    // Known to be inside: both values and the offset are not negative, so
    // the shifts and the sum need no sign.
    return tex.bytes[static_cast<uint32_t>(tex.rowOfs[t >> 16]) + (s >> 16)];
  }
}

// The texel offsets of four columns, each confined to the texture as
// TexelIndex confines it: t * w + s of the integer parts held within
// 0 ... w - 1 and 0 ... h - 1. st01 holds the 16.16 s and t of the first two
// columns ({s0, t0, s1, t1}), st23 of the other two. The integer part of a
// 16.16 value is a signed 16-bit number, so the s and t of a column go into
// one 32-bit lane (s low, t high), are held within `bounds` (w - 1 and h - 1
// in the same halves) and multiplied out by `scale` (1 and w) together.
inline U4 TexelOffsets(U4 st01, U4 st23, U4 bounds, U4 scale) {
#if BRV_SSE2
  __m128i p = _mm_packs_epi32(_mm_srai_epi32(reinterpret_cast<__m128i>(st01), 16),
                              _mm_srai_epi32(reinterpret_cast<__m128i>(st23), 16));
  p = _mm_min_epi16(_mm_max_epi16(p, _mm_setzero_si128()), reinterpret_cast<__m128i>(bounds));
  return reinterpret_cast<U4>(_mm_madd_epi16(p, reinterpret_cast<__m128i>(scale)));
#else
  const int32_t w = static_cast<int32_t>(scale[0] >> 16), h = static_cast<int32_t>(bounds[0] >> 16) + 1;
  const uint32_t st[8] = {st01[0], st01[1], st01[2], st01[3], st23[0], st23[1], st23[2], st23[3]};
  U4 out;
  for (int k = 0; k < 4; ++k)
    out[k] = static_cast<uint32_t>(TexelIndex(st[2 * k + 1], h) * w + TexelIndex(st[2 * k], w));
  return out;
#endif
}

// One row of the five operations that share the span. A plain struct of
// copies, inlined into the walk, so that the bitmap's values stay in
// registers from row to row.
template <bool kTex, bool kLight, class Shade, class Record>
struct SpanDrawer {
  static constexpr bool kRecord = !std::is_same_v<Record, NoRecord>;
  int32_t width, stride;
  Texture tex;
  uint8_t* lastRow;  // the bitmap's bottom-up rows: row r at lastRow - r * stride
  float* zbuffer;    // row r's depth at zbuffer + (r * stride - depthAt)
  size_t depthAt;
  Shade shade;
  Record record;
  bool inside = false;  // see BoundsOf

  template <bool kWithin>
  [[gnu::always_inline]] inline void operator()(size_t row, const Values& a, const Values& b,
                                                std::bool_constant<kWithin>) {
    SpanSetup sp;
    if (!SetUpSpan<kTex, kLight, kWithin>(width, a, b, sp)) return;
    // (Both addresses step by the one product, which becomes an addition
    // from row to row.)
    const size_t rowAt = row * static_cast<size_t>(stride), x0 = static_cast<size_t>(sp.x0);
    uint8_t* dst = lastRow - rowAt + x0;
    const size_t at0 = rowAt + x0;
    float* zb = zbuffer + (rowAt - depthAt) + x0;
    const int32_t n = sp.n;
    // The next row's span lies about below this one: ask for its depth now,
    // since a large depth buffer fresh from clearing is not in the cache and
    // the loads would otherwise stall every pixel. (Both ends cover a short
    // span's lines; the colour bytes, a quarter of the size, and the lines
    // of longer spans are left to the hardware, which measured faster.)
    // (Past the last row the addresses lie outside the buffer, which a
    // prefetch may ask for: it reads nothing and never faults.)
    const uintptr_t next = reinterpret_cast<uintptr_t>(zb) + static_cast<uintptr_t>(stride) * sizeof(float);
    __builtin_prefetch(reinterpret_cast<const void*>(next), 1);
    __builtin_prefetch(reinterpret_cast<const void*>(next + static_cast<uintptr_t>(n - 1) * sizeof(float)), 1);
    const int32_t n4 = (n + 3) & ~3;
    if (!kRecord && (kWithin || ((!kTex || tex.narrow) && sp.x0 + n4 <= stride))) {
      // Blocks of four read whole groups of columns, and without masked
      // stores write them back (they need the group's last column inside the
      // row's stride); their texel reads are confined, also past the span's
      // end.
      RunBlocks(sp, dst, zb);
    } else if (!kTex || (inside && !sp.clipped) || (n >= 2 && SpanInTexture(sp, n, tex))) {
      // A span of one pixel confines its read unless the whole triangle is
      // known to lie inside; longer ones are checked once.
      Run<false>(sp, dst, zb, at0);
    } else {
      Run<true>(sp, dst, zb, at0);
    }
  }

  // The span four columns at a time, with no branch on the span's length
  // inside a block (short spans are the rule, and their lengths are not
  // predictable). The values step exactly as in Run, one column after
  // another (s and t in integers, where four steps at once are the same);
  // columns past the span's end keep their depth and colour.
  [[gnu::always_inline]] inline void RunBlocks(const SpanSetup& sp, uint8_t* dst, float* zb) {
    const int32_t n = sp.n;
    const float dz = sp.dz;
    // Light in unsigned arithmetic: the steps past the span's end may wrap,
    // and their values are never used.
    const uint64_t dl = static_cast<uint64_t>(sp.dlight);
    float z = sp.z;
    uint64_t light = static_cast<uint64_t>(sp.light);
    // s and t of columns 0 and 1, and of 2 and 3, each stepped by four
    // columns at once (integer sums in any order are the same).
    U4 st01{}, st23{}, step{};
    if constexpr (kTex) {
      const U4 st = {sp.s, sp.t, sp.s + sp.ds, sp.t + sp.dt};
      const U4 d2 = U4{sp.ds, sp.dt, sp.ds, sp.dt} * 2u;
      st01 = st;
      st23 = st + d2;
      step = d2 + d2;
    }
    const I4 lane = {0, 1, 2, 3};
    // Every span has at least one pixel (SetUpSpan).
    int32_t i = 0;
    do {
      uint32_t at[4] = {};
      if constexpr (kTex) {
        const U4 offsets = TexelOffsets(st01, st23, tex.bounds, tex.scale);
        std::memcpy(at, &offsets, sizeof at);
        st01 += step;
        st23 += step;
      }
      float zk[4];
      uint8_t px[4];
      for (int k = 0; k < 4; ++k) {
        zk[k] = z;
        px[k] = shade(kTex ? tex.bytes[at[k]] : uint8_t{0}, static_cast<int64_t>(light));
        z += dz;
        if constexpr (kLight) light += dl;
      }
      const F4 zv = {zk[0], zk[1], zk[2], zk[3]};
      const int32_t left = n - i;
      F4 old;
      std::memcpy(&old, zb + i, sizeof old);
      uint32_t now;
      std::memcpy(&now, px, 4);
#if BRV_MASKED_STORES
      // Masked stores write only the columns that pass.
      const __mmask8 live = _mm_cmplt_epi32_mask(reinterpret_cast<__m128i>(lane), _mm_set1_epi32(left));
      // old < z, ordered: as z > old, false where either is not a number.
      const __mmask8 pass =
          _mm_mask_cmp_ps_mask(live, reinterpret_cast<__m128>(old), reinterpret_cast<__m128>(zv), _CMP_LT_OQ);
      _mm_mask_storeu_ps(zb + i, pass, reinterpret_cast<__m128>(zv));
      _mm_mask_storeu_epi8(dst + i, pass, _mm_cvtsi32_si128(static_cast<int>(now)));
#else
      const I4 keep = (lane < I4{left, left, left, left}) & (zv > old);
      const F4 nz = keep ? zv : old;
      std::memcpy(zb + i, &nz, sizeof nz);
      const uint32_t mask = kByteMasks[LaneBits(keep)];
      uint32_t was;
      std::memcpy(&was, dst + i, 4);
      now = (now & mask) | (was & ~mask);
      std::memcpy(dst + i, &now, 4);
#endif
      i += 4;
    } while (i < n);
  }

  template <bool kConfine>
  [[gnu::always_inline]] inline void Run(const SpanSetup& sp, uint8_t* dst, float* zb, size_t at0) {
    // Plain locals: the byte stores below may alias anything reached through
    // a pointer or reference, which would reload it after every pixel.
    const int32_t n = sp.n;
    const float dz = sp.dz;
    const uint32_t ds = sp.ds, dt = sp.dt;
    const int64_t dl = sp.dlight;
    const Texture tx = tex;
    float z = sp.z;
    uint32_t s = sp.s, t = sp.t;
    int64_t light = sp.light;
    for (int32_t i = 0; i < n; ++i) {
      const float old = zb[i];
      const uint8_t v = shade(kTex ? Texel<kConfine>(tx, s, t) : uint8_t{0}, light);
      const bool pass = z > old;
      zb[i] = pass ? z : old;
      dst[i] = pass ? v : dst[i];
      if constexpr (kRecord) {
        if (pass) record(at0 + static_cast<size_t>(i), s, t);
      }
      z += dz;
      if constexpr (kTex) {
        s += ds;
        t += dt;
      }
      if constexpr (kLight) light += dl;
    }
  }
};

template <bool kTex, bool kLight, class Corners, class Shade, class Record = NoRecord>
void DrawTriangle(const RasterSetup& rs, const Corners& tc, Shade shade, Record record = Record()) {
  Texture tex;
  if constexpr (kTex) {
    tex = {tc.texture, rs.texRows, rs.texWidth, rs.texHeight, rs.sLimit, rs.tLimit, rs.narrow};
    tex.bounds = U4{} + rs.texBounds;
    tex.scale = U4{} + rs.texScale;
  }
  SpanDrawer<kTex, kLight, Shade, Record> drawer{rs.width, rs.stride, tex, rs.lastRow, rs.zbuffer, rs.depthAt,
                                                 shade, record};
  WalkTriangle<kLight>(rs, tc, drawer, kTex ? &drawer.inside : nullptr);
}

// The shade level of a light value: its shifted value held within the
// operation's levels (a span's light can pass its ends by a unit or two
// through rounding, which would otherwise wrap to the brightest level).
template <int kShift, int64_t kTop>
inline uint32_t ShadeLevel(int64_t light) {
  return static_cast<uint32_t>(std::clamp<int64_t>(light >> kShift, 0, kTop));
}

template <class Corners>
void FlatTriangle(const RasterSetup& rs, const Corners& corners, uint8_t colour) {
  if (!rs.drawable) return;
  DrawTriangle<false, false>(rs, corners, [colour](uint8_t, int64_t) { return colour; });
}

template <class Corners>
void GouraudTriangle(const TDIBitmap8& bm, const RasterSetup& rs, const Corners& corners, uint8_t colour) {
  if (!rs.drawable) return;
  const uint8_t* shades = bm.ShadeTable + colour * 256;
  DrawTriangle<false, true>(rs, corners, [shades](uint8_t, int64_t l) { return shades[ShadeLevel<23, 127>(l)]; });
}

template <class Corners>
void TexturedTriangle(const RasterSetup& rs, const Corners& corners) {
  if (!rs.drawable || !CanTexture(rs, corners)) return;
  DrawTriangle<true, false>(rs, corners, [](uint8_t texel, int64_t) { return texel; });
}

template <class Corners>
void ShadedTexturedTriangle(const TDIBitmap8& bm, const RasterSetup& rs, const Corners& corners) {
  if (!rs.drawable || !CanTexture(rs, corners)) return;
  const uint8_t* shades = bm.ShadeTable;
  DrawTriangle<true, true>(rs, corners, [shades](uint8_t texel, int64_t l) {
    return shades[texel * 256 + ShadeLevel<22, 255>(l)];
  });
}

template <class Corners>
void TintedTexturedTriangle(const TDIBitmap8& bm, const RasterSetup& rs, const Corners& corners, uint8_t base) {
  if (!rs.drawable || !CanTexture(rs, corners)) return;
  const uint8_t* tex = corners.texture;
  const int32_t stride = rs.stride, texWidth = rs.texWidth, texHeight = rs.texHeight;
  const int32_t* const texRows = rs.texRows;
  const RGBQuad* const colours = bm.colors;
  uint8_t* const lastRow = rs.lastRow;
  float* const zbuffer = rs.zbuffer;
  const size_t depthAt = rs.depthAt;
  // Its own span: columns trunc(left) up to but not including trunc(right),
  // written where they lie within the row's stride bytes; values stepped in
  // single precision.
  WalkTriangle<false>(rs, corners, [&](size_t row, const Values& a, const Values& b, auto) {
    const bool flip = a.v[kX] > b.v[kX];
    F4 l = flip ? b.v : a.v;
    const F4 r = flip ? a.v : b.v;
    const float w = r[kX] - l[kX];
    F4 d{};
    if (w != 0) d = (r - l) / w;
    int32_t first = Trunc(l[kX]);
    const int32_t end = std::min(Trunc(r[kX]), stride);
    if (first < 0) {  // the columns left of the bitmap are stepped through
      const int64_t k = -static_cast<int64_t>(first);
      if (k <= kExactSkip) {
        for (int64_t i = 0; i < k; ++i) l += d;
      } else {
        l += d * static_cast<float>(k);
      }
      first = 0;
    }
    const size_t rowAt = row * static_cast<size_t>(stride);
    uint8_t* dst = lastRow - rowAt;
    float* zb = zbuffer + (rowAt - depthAt);
    const float dz = d[kZ], ds = d[kS], dt = d[kT];
    float z = l[kZ], s = l[kS], t = l[kT];
    for (int32_t x = first; x < end; ++x) {
      if (z > zb[x]) {
        const uint8_t texel = tex[texRows[TexelIndex(t, texHeight)] + TexelIndex(s, texWidth)];
        const RGBQuad& q = colours[texel];
        dst[x] = static_cast<uint8_t>(base + (q.rgbRed + q.rgbGreen + q.rgbBlue) / 48);
        zb[x] = z;
      }
      z += dz;
      s += ds;
      t += dt;
    }
  });
}

}  // namespace

RasterSetup TDIBitmap8::TriangleSetup() const { return MakeSetup(*this); }

void TDIBitmap8::DrawFlatTriangle(const TriangleCorners& corners, uint8_t colour) {
  FlatTriangle(MakeSetup(*this), corners, colour);
}
void TDIBitmap8::DrawFlatTriangle(const SplitCorners& corners, const RasterSetup& setup, uint8_t colour) {
  if (!MadeFor(setup, *this)) [[unlikely]] return DrawFlatTriangle(corners, MakeSetup(*this), colour);
  FlatTriangle(setup, corners, colour);
}
void TDIBitmap8::DrawGouraudTriangle(const TriangleCorners& corners, uint8_t colour) {
  GouraudTriangle(*this, MakeSetup(*this), corners, colour);
}
void TDIBitmap8::DrawGouraudTriangle(const SplitCorners& corners, const RasterSetup& setup, uint8_t colour) {
  if (!MadeFor(setup, *this)) [[unlikely]] return DrawGouraudTriangle(corners, MakeSetup(*this), colour);
  GouraudTriangle(*this, setup, corners, colour);
}
void TDIBitmap8::DrawTexturedTriangle(const TriangleCorners& corners) { TexturedTriangle(MakeSetup(*this), corners); }
void TDIBitmap8::DrawTexturedTriangle(const SplitCorners& corners, const RasterSetup& setup) {
  if (!MadeFor(setup, *this)) [[unlikely]] return DrawTexturedTriangle(corners, MakeSetup(*this));
  TexturedTriangle(setup, corners);
}
void TDIBitmap8::DrawShadedTexturedTriangle(const TriangleCorners& corners) {
  ShadedTexturedTriangle(*this, MakeSetup(*this), corners);
}
void TDIBitmap8::DrawShadedTexturedTriangle(const SplitCorners& corners, const RasterSetup& setup) {
  if (!MadeFor(setup, *this)) [[unlikely]] return DrawShadedTexturedTriangle(corners, MakeSetup(*this));
  ShadedTexturedTriangle(*this, setup, corners);
}
void TDIBitmap8::DrawTintedTexturedTriangle(const TriangleCorners& corners, uint8_t base) {
  TintedTexturedTriangle(*this, MakeSetup(*this), corners, base);
}
void TDIBitmap8::DrawTintedTexturedTriangle(const SplitCorners& corners, const RasterSetup& setup, uint8_t base) {
  if (!MadeFor(setup, *this)) [[unlikely]] return DrawTintedTexturedTriangle(corners, MakeSetup(*this), base);
  TintedTexturedTriangle(*this, setup, corners, base);
}

void TDIBitmap8::DrawTexturedTriangleUV(const TriangleCorners& corners, int16_t* columnMap, int16_t* rowMap) {
  const RasterSetup rs = MakeSetup(*this);
  if (!rs.drawable || !CanTexture(rs, corners)) return;
  const int32_t tw = tex_width, th = tex_height;
  DrawTriangle<true, false>(rs, corners, [](uint8_t texel, int64_t) { return texel; },
                            [=](size_t at, uint32_t s, uint32_t t) {
                              if (columnMap) columnMap[at] = static_cast<int16_t>(TexelIndex(s, tw));
                              if (rowMap) rowMap[at] = static_cast<int16_t>(TexelIndex(t, th));
                            });
}

void TDIBitmap8::DrawDepthLine(int32_t x1, int32_t y1, float z1, int32_t x2, int32_t y2, float z2, uint8_t colour) {
  if (!CanDraw(*this)) return;
  if (x1 < 0 && x2 < 0) return;
  if (x1 >= width && x2 >= width) return;
  if (y1 < 0 && y2 < 0) return;
  if (y1 >= rows && y2 >= rows) return;
  if (std::max(y1, y2) < BandTop() || std::min(y1, y2) >= BandEnd()) return;  // the walk keeps between its ends
  const brv::LineWalk walk(x1, y1, x2, y2);
  const int64_t major = walk.Steps();
  if (major == 0) return;
  const float dz = (z2 - z1) / static_cast<float>(major);
  // z grows by dz at every step; where the walk jumps over pixels outside the
  // bitmap it is computed at the step it lands on.
  int64_t kAt = 0;
  float zAt = z1;
  auto zFor = [&](int64_t k) {
    if (k - kAt > kExactSkip) {
      zAt = z1 + dz * static_cast<float>(k);
    } else {
      for (; kAt < k; ++kAt) zAt += dz;
    }
    kAt = k;
    return zAt;
  };
  const int64_t sx = walk.StepX();
  // z at a row depends on the rows walked before it (where the walk jumps),
  // so the walk starts where it starts over the whole bitmap, and goes on to
  // the band's last row in walk order; it writes only the band's rows.
  const int64_t bandTop = BandTop(), bandEnd = BandEnd();
  const int64_t ymin = walk.StepY() < 0 ? bandTop : 0, ymax = walk.StepY() < 0 ? rows - 1 : bandEnd - 1;
  walk.ForEachRow(ymin, ymax, [&](int64_t y, int64_t xFirst, int64_t kFirst, int64_t kLast) {
    // Steps of this row whose column lies in 0 ... width - 1.
    int64_t ka = kFirst, kb = kLast;
    if (sx == 0) {
      if (xFirst < 0 || xFirst >= width) return;
    } else {
      const int64_t lo = sx > 0 ? -xFirst : xFirst - (width - 1);
      const int64_t hi = sx > 0 ? (width - 1) - xFirst : xFirst;
      ka = std::max(ka, kFirst + lo);
      kb = std::min(kb, kFirst + hi);
      if (ka > kb) return;
    }
    const bool inBand = y >= bandTop && y < bandEnd;
    // (Rows outside the band are only stepped: a band's own depth has none.)
    float* zrow = inBand ? DepthRow(static_cast<int32_t>(y)) : nullptr;
    uint8_t* prow = PixelAddress(0, static_cast<int32_t>(y));
    float z = zFor(ka);
    for (int64_t k = ka; k <= kb; ++k) {
      const int64_t x = xFirst + sx * (k - kFirst);
      if (inBand && z > zrow[x]) {
        zrow[x] = z;
        prow[x] = colour;
      }
      z += dz;
    }
    kAt = kb + 1;
    zAt = z;
  });
}
