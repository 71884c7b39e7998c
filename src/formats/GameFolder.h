#pragma once
// Files of the game's folder as the game itself finds them: inside its pak
// files first, pak9.pak down to pak0.pak, then as a loose file.
//
// A pak is a 12-byte header ("PACK", the directory's offset and length),
// member data, and a directory of 64-byte entries (a NUL-padded 56-byte name,
// the member's offset and length), all little-endian. Paks run to hundreds of
// megabytes, so they are read by position: the header, the directory a block
// at a time, and the one member asked for.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// The bytes of the first member of the pak whose name equals `name` (whole,
// case ignored) and whose bytes lie inside the file, when it holds at most
// maxBytes. Nothing when the file is no pak, when its directory lies outside
// it or is no whole number of entries, or when no such member is there.
std::optional<std::vector<uint8_t>> ReadPakMember(const std::string& pakPath, const std::string& name,
                                                  uint64_t maxBytes);

// The game file `name` ("pics/colormap.pcx") under the game folder, as the
// game finds it; damaged paks are passed over. Nothing when it is nowhere.
std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& gameFolder, const std::string& name,
                                                 uint64_t maxBytes);

// The game's palette: the palette of its pics/colormap.pcx.
std::optional<std::array<uint8_t, 768>> ReadGamePalette(const std::string& gameFolder);

}  // namespace brv
