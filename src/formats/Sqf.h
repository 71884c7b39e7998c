#pragma once
// SQF meshes, behind TCompleteModel::ImportSQF.
#include <cstdint>
#include <string>

#include "model/Model.h"

namespace brv {

// ImportSQF on bytes already read; the same results.
int ImportSqfData(TCompleteModel& model, const uint8_t* data, size_t size, ImportMode mode,
                  const std::string& frameName, int32_t currentFrame);

}  // namespace brv
