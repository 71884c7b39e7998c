#pragma once
// Bounded little-endian reading and writing for every file format.
// A reader never reads past its data: a short read fails, sets the sticky
// failure flag and leaves the destination zeroed. Counts are checked in 64 bits
// against the bytes present before anything is allocated from them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace brv {

class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}

  size_t Size() const { return size_; }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return size_ - pos_; }
  bool Failed() const { return failed_; }
  bool Ok() const { return !failed_; }
  const uint8_t* Data() const { return data_; }

  // True when count records of recordSize bytes lie in the remaining data.
  // Negative counts never fit.
  bool Fits(int64_t count, int64_t recordSize) const {
    if (count < 0 || recordSize < 0) return false;
    if (recordSize != 0 && static_cast<uint64_t>(count) > UINT64_MAX / static_cast<uint64_t>(recordSize)) return false;
    return static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize) <= Remaining();
  }
  // As Fits, but measured from an absolute offset of the data.
  bool FitsAt(int64_t offset, int64_t count, int64_t recordSize) const {
    if (offset < 0 || static_cast<uint64_t>(offset) > size_) return false;
    if (count < 0 || recordSize < 0) return false;
    if (recordSize != 0 && static_cast<uint64_t>(count) > UINT64_MAX / static_cast<uint64_t>(recordSize)) return false;
    return static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize) <= size_ - static_cast<uint64_t>(offset);
  }

  // Moves to an absolute offset; an offset past the end fails.
  bool Seek(int64_t offset) {
    if (offset < 0 || static_cast<uint64_t>(offset) > size_) return Fail();
    pos_ = static_cast<size_t>(offset);
    return true;
  }
  bool Skip(int64_t count) {
    if (count < 0 || static_cast<uint64_t>(count) > Remaining()) return Fail();
    pos_ += static_cast<size_t>(count);
    return true;
  }

  // Copies n bytes; on a short read the destination is zeroed and the reader fails.
  bool Bytes(void* dest, size_t n) {
    if (failed_ || n > Remaining()) {
      if (n) std::memset(dest, 0, n);
      return Fail();
    }
    if (n) std::memcpy(dest, data_ + pos_, n);
    pos_ += n;
    return true;
  }

  uint8_t U8() { uint8_t b[1]; Bytes(b, 1); return b[0]; }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  uint16_t U16() {
    uint8_t b[2];
    Bytes(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    uint8_t b[4];
    Bytes(b, 4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    uint32_t u = U32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  // Big-endian forms, for formats that use them (LWO).
  uint16_t U16BE() {
    uint8_t b[2];
    Bytes(b, 2);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
  }
  uint32_t U32BE() {
    uint8_t b[4];
    Bytes(b, 4);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
  }
  float F32BE() {
    uint32_t u = U32BE();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }

  // Reads a fixed-size name field of n bytes into a string that always ends
  // at the first zero byte or at n characters, whichever comes first.
  std::string FixedString(size_t n) {
    std::string s(n, '\0');
    Bytes(s.data(), n);
    size_t end = s.find('\0');
    if (end != std::string::npos) s.resize(end);
    return s;
  }
  // Copies a fixed-size name field into dest[n], always terminated at dest[n-1].
  bool FixedName(char* dest, size_t n) {
    bool ok = Bytes(dest, n);
    if (n) dest[n - 1] = '\0';
    return ok;
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool failed_ = false;
};

class ByteWriter {
 public:
  std::vector<uint8_t>& Buffer() { return buf_; }
  const std::vector<uint8_t>& Buffer() const { return buf_; }
  size_t Size() const { return buf_.size(); }

  void Bytes(const void* src, size_t n) {
    const auto* p = static_cast<const uint8_t*>(src);
    buf_.insert(buf_.end(), p, p + n);
  }
  void Zeros(size_t n) { buf_.insert(buf_.end(), n, 0); }
  void U8(uint8_t v) { buf_.push_back(v); }
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void U16(uint16_t v) {
    buf_.push_back(static_cast<uint8_t>(v));
    buf_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) buf_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(u);
  }
  void U16BE(uint16_t v) {
    buf_.push_back(static_cast<uint8_t>(v >> 8));
    buf_.push_back(static_cast<uint8_t>(v));
  }
  void U32BE(uint32_t v) {
    for (int i = 3; i >= 0; --i) buf_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32BE(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32BE(u);
  }
  // Writes s into a field of n bytes, cut to n-1 characters and zero-padded.
  void FixedString(const std::string& s, size_t n) {
    if (!n) return;
    size_t len = s.size() < n - 1 ? s.size() : n - 1;
    size_t z = s.find('\0');
    if (z != std::string::npos && z < len) len = z;
    Bytes(s.data(), len);
    Zeros(n - len);
  }
  // Overwrites 4 bytes at an earlier position (chunk lengths and the like).
  void PatchU32(size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i) buf_[pos + i] = static_cast<uint8_t>(v >> (8 * i));
  }

 private:
  std::vector<uint8_t> buf_;
};

}  // namespace brv
