#pragma once
// The integer pixel walk that the line, depth-line and polygon-edge primitives
// share: from a start point, exactly `major` steps along the axis of the larger
// delta (x only when |dx| > |dy|), the error term starting at major / 2, the
// minor coordinate stepping when the error exceeds major. The end point is
// never visited. Positions are computed in closed form, so a walk over huge or
// far-outside coordinates costs only the rows that lie inside a window.
//
// Two ways give the same steps: a walk whose ends lie within kNarrowLimit of
// 0 (every line on a screen) does its sums in 64 bits and finds the rows of an
// x-major walk by an error term, without a division per row; any other walk
// does them in 128 bits, a division per row, saturating where a step count
// would leave 64 bits.
#include <algorithm>
#include <cstdint>

namespace brv {

class LineWalk {
 public:
  // Ends within this distance of 0 keep every sum of the walk below 2^63:
  // deltas up to 2^31, so step count times minor delta up to 2^62.
  static constexpr int64_t kNarrowLimit = int64_t{1} << 30;

  enum class Path { kChosen, kNarrow, kWide };

  LineWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2) : x0_(x1), y0_(y1) {
    int64_t dx = x2 - x1, dy = y2 - y1;
    sx_ = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    sy_ = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    xMajor_ = adx > ady;
    major_ = xMajor_ ? adx : ady;
    minor_ = xMajor_ ? ady : adx;
    err0_ = major_ / 2;
    narrow_ = Within(x1) && Within(y1) && Within(x2) && Within(y2);
  }

  int64_t Steps() const { return major_; }
  bool XMajor() const { return xMajor_; }
  int64_t StepX() const { return sx_; }
  int64_t StepY() const { return sy_; }
  // Whether the walk takes the 64-bit way.
  bool Narrow() const { return narrow_; }

  // Minor steps taken before step k (0 <= k <= major).
  int64_t MinorCount(int64_t k) const { return narrow_ ? MinorCountOf<int64_t>(k) : MinorCountOf<__int128>(k); }
  // The error term at step k, before that step's pixel is visited.
  int64_t ErrorAt(int64_t k) const { return narrow_ ? ErrorAtOf<int64_t>(k) : ErrorAtOf<__int128>(k); }
  int64_t XAt(int64_t k) const { return x0_ + sx_ * (xMajor_ ? k : MinorCount(k)); }
  int64_t YAt(int64_t k) const { return y0_ + sy_ * (xMajor_ ? MinorCount(k) : k); }

  // Calls f(y, xFirst, kFirst, kLast) for every row y in [ymin, ymax] that the
  // walk visits, in walk order: the steps kFirst ... kLast lie in that row, x
  // at step k being xFirst + StepX() * (k - kFirst) (one step per row unless
  // the walk is x-major). kNarrow may be asked for only where Narrow() holds;
  // kWide serves every walk (the tests compare the two).
  template <Path kPath = Path::kChosen, class F>
  void ForEachRow(int64_t ymin, int64_t ymax, F&& f) const {
    if constexpr (kPath == Path::kChosen) {
      if (narrow_)
        Rows<int64_t>(ymin, ymax, f);
      else
        Rows<__int128>(ymin, ymax, f);
    } else if constexpr (kPath == Path::kNarrow) {
      Rows<int64_t>(ymin, ymax, f);
    } else {
      Rows<__int128>(ymin, ymax, f);
    }
  }

 private:
  static bool Within(int64_t v) { return v >= -kNarrowLimit && v <= kNarrowLimit; }

  // W: the integer type the sums are formed in.
  template <class W>
  int64_t MinorCountOf(int64_t k) const {
    if (major_ == 0) return 0;
    const W a = static_cast<W>(err0_) + static_cast<W>(k) * minor_ - 1;
    if (a < static_cast<W>(major_)) return 0;
    return static_cast<int64_t>(a / major_);
  }
  template <class W>
  int64_t ErrorAtOf(int64_t k) const {
    return static_cast<int64_t>(static_cast<W>(err0_) + static_cast<W>(k) * minor_ -
                                static_cast<W>(MinorCountOf<W>(k)) * major_);
  }
  // The first step whose minor count is at least n (minor_ > 0 for n > 0).
  template <class W>
  int64_t FirstStepWithMinor(int64_t n) const {
    if (n <= 0) return 0;
    // err0 + k * minor - 1 >= n * major
    const W num = static_cast<W>(n) * major_ + 1 - err0_;
    if (num <= 0) return 0;
    const W k = (num + minor_ - 1) / minor_;
    return static_cast<int64_t>(std::min<W>(k, INT64_MAX / 2));
  }

  template <class W, class F>
  void Rows(int64_t ymin, int64_t ymax, F& f) const {
    if (major_ == 0 || ymin > ymax) return;
    const int64_t last = major_ - 1;
    if (!xMajor_) {
      // y moves every step (sy_ != 0 here).
      int64_t ka = sy_ > 0 ? ymin - y0_ : y0_ - ymax;
      int64_t kb = sy_ > 0 ? ymax - y0_ : y0_ - ymin;
      ka = std::max<int64_t>(ka, 0);
      kb = std::min(kb, last);
      if (ka > kb) return;
      int64_t x = x0_, err = err0_;
      if (ka > 0) {
        const int64_t n = MinorCountOf<W>(ka);
        x += sx_ * n;
        err = ErrorAtOf<W>(ka);
      }
      for (int64_t k = ka; k <= kb; ++k) {
        f(y0_ + sy_ * k, x, k, k);
        err += minor_;
        if (err > major_) {
          err -= major_;
          x += sx_;
        }
      }
      return;
    }
    if (sy_ == 0) {
      if (y0_ >= ymin && y0_ <= ymax) f(y0_, x0_, int64_t{0}, last);
      return;
    }
    // x-major: the row changes with the minor count, which grows by at most 1 a step.
    int64_t na = sy_ > 0 ? ymin - y0_ : y0_ - ymax;
    int64_t nb = sy_ > 0 ? ymax - y0_ : y0_ - ymin;
    na = std::max<int64_t>(na, 0);
    nb = std::min(nb, MinorCountOf<W>(last));
    if (na > nb) return;
    if constexpr (sizeof(W) == sizeof(int64_t)) {
      // The first step of row n + 1 is ceil(num / minor) with num = (n + 1) *
      // major + 1 - err0 (positive for n >= 0). It is kept as kNext * minor -
      // slack (0 <= slack < minor), and num grows by major = q * minor + r a
      // row: kNext by q, or by q + 1 when r exceeds the slack.
      const int64_t q = major_ / minor_, r = major_ % minor_;
      const int64_t num = (na + 1) * major_ + 1 - err0_;
      int64_t kNext = (num + minor_ - 1) / minor_;
      int64_t slack = kNext * minor_ - num;
      int64_t kFirst = FirstStepWithMinor<W>(na);
      for (int64_t n = na; n <= nb; ++n) {
        if (kFirst > last) break;
        f(y0_ + sy_ * n, x0_ + sx_ * kFirst, kFirst, std::min(kNext - 1, last));
        kFirst = kNext;
        if (r > slack) {
          kNext += q + 1;
          slack += minor_ - r;
        } else {
          kNext += q;
          slack -= r;
        }
      }
    } else {
      for (int64_t n = na; n <= nb; ++n) {
        int64_t kFirst = FirstStepWithMinor<W>(n);
        if (kFirst > last) break;
        int64_t kLast = std::min(FirstStepWithMinor<W>(n + 1) - 1, last);
        f(y0_ + sy_ * n, x0_ + sx_ * kFirst, kFirst, kLast);
      }
    }
  }

  int64_t x0_, y0_;
  int64_t sx_ = 0, sy_ = 0;
  int64_t major_ = 0, minor_ = 0, err0_ = 0;
  bool xMajor_ = false;
  bool narrow_ = false;
};

}  // namespace brv
