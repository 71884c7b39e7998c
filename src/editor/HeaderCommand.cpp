// Tools > Generate Header File: one #define per frame of the edited model.
#include "editor/Forms.h"
#include "formats/FrameHeader.h"
#include "platform/FileDialog.h"

void TMainForm::GenerateHeaderFileClick(QObject*) {
  GenerateHeaderDlg.initialDir = BasePath;
  std::optional<std::string> path = brv::ShowFileDialog(GenerateHeaderDlg);
  if (!path) return;
  GenerateHeaderDlg.fileName = *path;
  // A file that cannot be written is reported by the writer.
  brv::WriteFrameHeader(MainModel, *path);
}
