#pragma once
// The "Export To" dialog: how the per-frame exports name their files. The
// choice stays as the user left it for the next use.
#include "platform/ModalForm.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TExportTypeForm : public brv::ModalForm {
 public:
  explicit TExportTypeForm(QWidget* owner = nullptr);

  QGroupBox* GroupBox1;
  QRadioButton* FileNameRadio;   // "Filename plus Frame Number"
  QRadioButton* FrameNameRadio;  // "Frame Name Only"
  QPushButton* OKBut;
  QPushButton* CancelBut;
};

inline TExportTypeForm* ExportTypeForm = nullptr;
