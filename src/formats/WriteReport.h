#pragma once
#include <string>

namespace brv {
// The message of a save whose file could not be written (the old file stays).
void ReportWriteFailure(const std::string& path);
}  // namespace brv
