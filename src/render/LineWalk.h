#pragma once
// The integer pixel walk that the line, depth-line and polygon-edge primitives
// share: from a start point, exactly `major` steps along the axis of the larger
// delta (x only when |dx| > |dy|), the error term starting at major / 2, the
// minor coordinate stepping when the error exceeds major. The end point is
// never visited. Positions are computed in closed form, so a walk over huge or
// far-outside coordinates costs only the rows that lie inside a window.
#include <algorithm>
#include <cstdint>

namespace brv {

class LineWalk {
 public:
  LineWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2) : x0_(x1), y0_(y1) {
    int64_t dx = x2 - x1, dy = y2 - y1;
    sx_ = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    sy_ = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    xMajor_ = adx > ady;
    major_ = xMajor_ ? adx : ady;
    minor_ = xMajor_ ? ady : adx;
    err0_ = major_ / 2;
  }

  int64_t Steps() const { return major_; }
  bool XMajor() const { return xMajor_; }
  int64_t StepX() const { return sx_; }
  int64_t StepY() const { return sy_; }

  // Minor steps taken before step k (0 <= k <= major).
  int64_t MinorCount(int64_t k) const {
    if (major_ == 0) return 0;
    __int128 a = static_cast<__int128>(err0_) + static_cast<__int128>(k) * minor_ - 1;
    if (a < static_cast<__int128>(major_)) return 0;
    return static_cast<int64_t>(a / major_);
  }
  // The error term at step k, before that step's pixel is visited.
  int64_t ErrorAt(int64_t k) const {
    return static_cast<int64_t>(static_cast<__int128>(err0_) + static_cast<__int128>(k) * minor_ -
                                static_cast<__int128>(MinorCount(k)) * major_);
  }
  int64_t XAt(int64_t k) const { return x0_ + sx_ * (xMajor_ ? k : MinorCount(k)); }
  int64_t YAt(int64_t k) const { return y0_ + sy_ * (xMajor_ ? MinorCount(k) : k); }

  // Calls f(y, xFirst, kFirst, kLast) for every row y in [ymin, ymax] that the
  // walk visits, in walk order: the steps kFirst ... kLast lie in that row, x
  // at step k being xFirst + StepX() * (k - kFirst) (one step per row unless
  // the walk is x-major).
  template <class F>
  void ForEachRow(int64_t ymin, int64_t ymax, F&& f) const {
    if (major_ == 0 || ymin > ymax) return;
    const int64_t last = major_ - 1;
    if (!xMajor_) {
      // y moves every step (sy_ != 0 here).
      int64_t ka = sy_ > 0 ? ymin - y0_ : y0_ - ymax;
      int64_t kb = sy_ > 0 ? ymax - y0_ : y0_ - ymin;
      ka = std::max<int64_t>(ka, 0);
      kb = std::min(kb, last);
      if (ka > kb) return;
      int64_t x = XAt(ka), err = ErrorAt(ka);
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
    nb = std::min(nb, MinorCount(last));
    for (int64_t n = na; n <= nb; ++n) {
      int64_t kFirst = FirstStepWithMinor(n);
      if (kFirst > last) break;
      int64_t kLast = std::min(FirstStepWithMinor(n + 1) - 1, last);
      f(y0_ + sy_ * n, x0_ + sx_ * kFirst, kFirst, kLast);
    }
  }

 private:
  // The first step whose minor count is at least n (minor_ > 0 for n > 0).
  int64_t FirstStepWithMinor(int64_t n) const {
    if (n <= 0) return 0;
    // err0 + k * minor - 1 >= n * major
    __int128 num = static_cast<__int128>(n) * major_ + 1 - err0_;
    if (num <= 0) return 0;
    __int128 k = (num + minor_ - 1) / minor_;
    return static_cast<int64_t>(std::min<__int128>(k, INT64_MAX / 2));
  }

  int64_t x0_, y0_;
  int64_t sx_ = 0, sy_ = 0;
  int64_t major_ = 0, minor_ = 0, err0_ = 0;
  bool xMajor_ = false;
};

}  // namespace brv
