// Tools > Generate Header File: one #define per frame of the edited model.
#include "editor/FileCommands.h"
#include "editor/Forms.h"
#include "formats/FrameHeader.h"

void TMainForm::GenerateHeaderFileClick(QObject*) {
  std::optional<std::string> path = brv::ShowFileDialogFromBase(GenerateHeaderDlg);
  if (!path) return;
  // A file that cannot be written is reported by the writer.
  brv::WriteFrameHeader(MainModel, *path);
}
