#pragma once
// The "Export To" dialog that names per-frame files.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TExportTypeForm : public TForm {
 public:
  explicit TExportTypeForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TExportTypeForm* ExportTypeForm = nullptr;
