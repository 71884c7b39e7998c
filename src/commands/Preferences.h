#pragma once
// The preferences file: what the user arranged between runs (the placement
// of six windows, the recent files, the drawing colours, the base folder,
// the grid switch and height, the undo limits, the side panel's width) as a
// binary file of tagged chunks. SaveConfigFile writes it whole from the live
// state; LoadConfigFile applies each chunk to the live state as it is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ByteIO.h"

class QWidget;

// Chunk ids. The header's id is the four bytes "VMRB".
enum ConfigChunkId : uint32_t {
  ckHeader = 0x42524D56,
  ckForm = 33,
  ckStringList = 34,
  ckColorList = 35,
  ckByte = 37,
  ckFloat = 160,
  ckPair = 161,
  ckInt = 162,
  ckString = 163,
  ckBool = 164,
  ckChar = 165,
};

// 1 when written, 0 when the file could not be (nothing is reported).
int SaveConfigFile(const std::string& path);
// 1 when the whole file was read; 0 when it could not be opened, its header
// chunk is wrong or a chunk runs past its end (the chunks before stay applied).
int LoadConfigFile(const std::string& path);
// Applies the chunk at the start of `available` bytes and returns its whole
// length; 0 for a wrong header or a chunk longer than the bytes there.
size_t ReadConfigChunk(const uint8_t* chunk, size_t available);

// The chunk writers, each appending one complete chunk.
void WriteConfigString(brv::ByteWriter& out, const std::string& text);
void WriteConfigHeader(brv::ByteWriter& out);
void WriteFormChunk(brv::ByteWriter& out, const std::string& name, const QWidget& window);
void WriteStringListChunk(brv::ByteWriter& out, int32_t count, const std::string* strings);
void WriteColorListChunk(brv::ByteWriter& out, int32_t count, uint8_t* const* pointers,
                         const char* const* names);
void WriteByteChunk(brv::ByteWriter& out, uint8_t value);
void WriteIntChunk(brv::ByteWriter& out, const std::string& name, int32_t value);
void WriteStringChunk(brv::ByteWriter& out, const std::string& name, const std::string& value);
void WriteBoolChunk(brv::ByteWriter& out, const std::string& name, bool value);
void WriteCharChunk(brv::ByteWriter& out, const std::string& name, char value);
void WriteFloatChunk(brv::ByteWriter& out, const std::string& name, float value);

// The whole file as SaveConfigFile writes it.
std::vector<uint8_t> BuildConfigFile();
