/*
 * Tells the user in a message box that a save failed.
 */
#include "formats/WriteReport.h"

#include "model/Host.h"

namespace brv {
void ReportWriteFailure(const std::string& path) {
  Message("Could not write the file \"" + path + "\". The file was not saved.", "Error", MB_OK);
}
}  // namespace brv
