#pragma once
// The "Export To" dialog that names per-frame files.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TExportTypeForm : public brv::ModalForm {
 public:
  explicit TExportTypeForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TExportTypeForm* ExportTypeForm = nullptr;
