#pragma once
// Conversions shared by the model file readers and writers: every float that is
// stored as a byte or a 16-bit value is limited to the target's range first
// (NaN included), and a refused file is reported in one form.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brv {

// The most skin pixels a model file may announce: for one skin, and for all
// skins of an MD2 file, whose skins are made blank before their images load.
constexpr int64_t kMaxSkinBytes = int64_t{128} << 20;

// (value - minimum) / scale + 0.5, limited to 0 ... 255, truncated: a packed
// coordinate. NaN packs to 0.
inline uint8_t PackCoordinate(float value, float minimum, float scale) {
  float p = (value - minimum) / scale + 0.5f;
  if (!(p >= 0.0f)) return 0;
  if (p >= 255.0f) return 255;
  return static_cast<uint8_t>(p);
}

// A float truncated toward zero into signed 16 bits, limited to that range;
// NaN gives 0.
inline int16_t TruncateToInt16(float value) {
  if (!(value == value)) return 0;
  if (value >= 32767.0f) return 32767;
  if (value <= -32768.0f) return -32768;
  return static_cast<int16_t>(value);
}

// The same into signed 32 bits.
inline int32_t TruncateToInt32(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A skin coordinate from a file or the model: outside 0 ... limit (or NaN) it
// becomes 0; the limit itself stays.
inline float SkinCoordinateInRange(float value, int32_t limit) {
  return (value >= 0.0f && value <= static_cast<float>(limit)) ? value : 0.0f;
}

// The message of a file that is refused because its contents do not hold
// together: "Error, damaged <kind> File (<reason>). File Open aborted."
void ReportDamagedFile(const std::string& kind, const std::string& reason);

// The message of a save whose file could not be written (the old file stays).
void ReportWriteFailure(const std::string& path);

// Where a writer hands the bytes of a whole file: true when they were taken.
using ByteSink = std::function<bool(const std::vector<uint8_t>&)>;
// The sink of a save to disk: the atomic write, its failure reported.
ByteSink FileSink(const std::string& path);

}  // namespace brv
