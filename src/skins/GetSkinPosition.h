#pragma once
// The Get Position From Model dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TGetPositionForm : public TForm {
 public:
  explicit TGetPositionForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TGetPositionForm* GetPositionForm = nullptr;
