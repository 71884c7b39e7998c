#pragma once
// Game files made by the tests: a palette of the test's own, a colour map
// that carries it, and pak files holding members. Core only.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ByteIO.h"

namespace brv::test {

// A palette unlike the shipped one: entry i is (i, 255 - i, i * 7 + seed).
inline std::array<uint8_t, 768> MadePalette(int seed = 0) {
  std::array<uint8_t, 768> p{};
  for (int i = 0; i < 256; ++i) {
    p[i * 3] = static_cast<uint8_t>(i);
    p[i * 3 + 1] = static_cast<uint8_t>(255 - i);
    p[i * 3 + 2] = static_cast<uint8_t>(i * 7 + seed);
  }
  return p;
}

// An 8-bit PCX of a small image followed by its palette marker and palette,
// as the game's pics/colormap.pcx is laid out.
inline std::vector<uint8_t> ColormapPcx(const std::array<uint8_t, 768>& palette) {
  ByteWriter w;
  const int width = 4, height = 2;
  for (uint8_t b : {10, 5, 1, 8}) w.U8(b);
  for (uint16_t v : {0, 0, width - 1, height - 1, width, height}) w.U16(v);
  w.Zeros(48);
  w.U8(0);
  w.U8(1);
  w.U16(width);
  w.Zeros(60);
  for (int p = 0; p < width * height; ++p) w.U8(static_cast<uint8_t>(p));
  w.U8(12);
  w.Bytes(palette.data(), palette.size());
  return w.Buffer();
}

struct PakMember {
  std::string name;  // at most 56 bytes; a name of 56 has no terminator
  std::vector<uint8_t> bytes;
};

// A pak: the header, each member's bytes, then the directory.
inline std::vector<uint8_t> MakePak(const std::vector<PakMember>& members) {
  size_t dirOffset = 12;
  for (const PakMember& m : members) dirOffset += m.bytes.size();
  ByteWriter w;
  w.Bytes("PACK", 4);
  w.I32(static_cast<int32_t>(dirOffset));
  w.I32(static_cast<int32_t>(64 * members.size()));
  for (const PakMember& m : members) w.Bytes(m.bytes.data(), m.bytes.size());
  size_t offset = 12;
  for (const PakMember& m : members) {
    std::string name = m.name;
    name.resize(56, '\0');
    w.Bytes(name.data(), 56);
    w.I32(static_cast<int32_t>(offset));
    w.I32(static_cast<int32_t>(m.bytes.size()));
    offset += m.bytes.size();
  }
  return std::move(w.Buffer());
}

}  // namespace brv::test
