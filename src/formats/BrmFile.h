#pragma once
// The native model file from and to memory, beneath TCompleteModel::LoadBRM
// and TCompleteModel::SaveBRM (and for the fuzz target).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TCompleteModel;

namespace brv {

// The file's bytes for the model; nothing when its counts lie outside the
// file's limits or memory runs out.
std::optional<std::vector<uint8_t>> BRMBytes(const TCompleteModel& model);

// Reads a native file's bytes into the model, as TCompleteModel::LoadBRM does;
// path names the file in messages.
int LoadBRMBytes(TCompleteModel& model, const uint8_t* data, size_t size, const std::string& path);

}  // namespace brv
