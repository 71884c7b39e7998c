/*
 * Words the messages for refused files and failed saves, and makes the sink that saves to disk.
 */
#include "formats/Packing.h"

#include "model/Files.h"
#include "model/Host.h"

namespace brv {

void ReportDamagedFile(const std::string& kind, const std::string& reason) {
  Message("Error, damaged " + kind + " File (" + reason + "). File Open aborted.", "Error", MB_OK);
}

void ReportWriteFailure(const std::string& path) {
  Message("Could not write the file \"" + path + "\". The file was not saved.", "Error", MB_OK);
}

ByteSink FileSink(const std::string& path) {
  // The path is captured by copy, so the sink stays usable after the caller's string is gone.
  return [path](const std::vector<uint8_t>& bytes) {
    if (WriteFileAtomic(path, bytes)) return true;
    ReportWriteFailure(path);
    return false;
  };
}

}  // namespace brv
