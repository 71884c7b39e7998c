// The game's own files under its folder: pak members and loose files, found
// in the game's order, and the palette of its colour map.
#include "formats/GameFolder.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "model/ByteIO.h"
#include "model/Files.h"
#include "render/DIBitmap8.h"

namespace brv {
namespace {

constexpr size_t kPakHeaderBytes = 12;
constexpr size_t kPakEntryBytes = 64;
constexpr size_t kPakNameBytes = 56;
// Directory entries read at a time.
constexpr size_t kEntriesPerBlock = 256;
// A colour map is an image of about 80 KB; nothing near this size is one.
constexpr uint64_t kMaxColormapBytes = 4u << 20;

bool NameIs(const uint8_t* field, const std::string& name) {
  size_t length = strnlen(reinterpret_cast<const char*>(field), kPakNameBytes);
  return length == name.size() && ::strncasecmp(reinterpret_cast<const char*>(field), name.c_str(), length) == 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadPakMember(const std::string& pakPath, const std::string& name,
                                                  uint64_t maxBytes) {
  PositionalFile pak(pakPath);
  if (!pak.IsOpen()) return std::nullopt;
  uint8_t header[kPakHeaderBytes];
  if (!pak.ReadAt(0, header, sizeof header) || std::memcmp(header, "PACK", 4) != 0) return std::nullopt;
  ByteReader h(header, sizeof header);
  h.Skip(4);
  const int64_t dirOffset = h.I32(), dirLength = h.I32();
  if (dirOffset < 0 || dirLength < 0 || dirLength % kPakEntryBytes != 0) return std::nullopt;
  if (static_cast<uint64_t>(dirOffset) + static_cast<uint64_t>(dirLength) > pak.Size()) return std::nullopt;

  const uint64_t entries = static_cast<uint64_t>(dirLength) / kPakEntryBytes;
  std::vector<uint8_t> block(kEntriesPerBlock * kPakEntryBytes);
  for (uint64_t first = 0; first < entries; first += kEntriesPerBlock) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(kEntriesPerBlock, entries - first));
    if (!pak.ReadAt(static_cast<uint64_t>(dirOffset) + first * kPakEntryBytes, block.data(), count * kPakEntryBytes))
      return std::nullopt;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* entry = block.data() + i * kPakEntryBytes;
      if (!NameIs(entry, name)) continue;
      ByteReader e(entry + kPakNameBytes, kPakEntryBytes - kPakNameBytes);
      const int64_t offset = e.I32(), length = e.I32();
      // An entry whose bytes are not all in the file is passed over.
      if (offset < 0 || length < 0 || static_cast<uint64_t>(length) > maxBytes) continue;
      if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > pak.Size()) continue;
      std::vector<uint8_t> bytes(static_cast<size_t>(length));
      if (!pak.ReadAt(static_cast<uint64_t>(offset), bytes.data(), bytes.size())) continue;
      return bytes;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& gameFolder, const std::string& name,
                                                 uint64_t maxBytes) {
  // The game searches the pak it opened last first.
  for (int n = 9; n >= 0; --n) {
    std::optional<std::string> pak = ResolveInFolder(gameFolder, "pak" + std::to_string(n) + ".pak");
    if (!pak) continue;
    if (auto bytes = ReadPakMember(*pak, name, maxBytes)) return bytes;
  }
  std::optional<std::string> loose = ResolveInFolder(gameFolder, name);
  if (!loose) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(*loose);
  if (!bytes || bytes->size() > maxBytes) return std::nullopt;
  return bytes;
}

std::optional<std::array<uint8_t, 768>> ReadGamePalette(const std::string& gameFolder) {
  std::optional<std::vector<uint8_t>> bytes = ReadGameFile(gameFolder, "pics/colormap.pcx", kMaxColormapBytes);
  if (!bytes) return std::nullopt;
  return PcxPalette(bytes->data(), bytes->size());
}

}  // namespace brv
