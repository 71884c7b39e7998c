// The play range and the effect range, each a From and a To up-down, kept
// inside the model's frames.
#include <QSpinBox>

#include <algorithm>

#include "editor/Main.h"

namespace {

// 0 <= From <= To <= last. A From past the last frame takes To to the last
// frame.
void KeepInside(QSpinBox* from, QSpinBox* to, int last) {
  const int end = to->value();
  to->setRange(std::min(from->value(), last), last);
  to->setValue(std::clamp(end, to->minimum(), last));
  const int start = from->value();
  from->setRange(0, to->value());
  from->setValue(std::clamp(start, 0, to->value()));
}

}  // namespace

void TMainForm::UpdateFrameRangeControls() {
  const int last = std::max(0, MainModel.header.num_frames - 1);
  KeepInside(MinAnimUpDown, MaxAnimUpDown, last);
  KeepInside(EffectMinUpDown, EffectMaxUpDown, last);
  MinAnimUpDown->update();
  MaxAnimUpDown->update();
}

void TMainForm::FramesBetween(const QSpinBox* from, const QSpinBox* to, int32_t& first, int32_t& last) const {
  const int32_t frames = MainModel.header.num_frames;
  if (frames <= 0) {
    first = 0;
    last = -1;
    return;
  }
  last = std::clamp<int32_t>(to->value(), 0, frames - 1);
  first = std::clamp<int32_t>(from->value(), 0, last);
}
