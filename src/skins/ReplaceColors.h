#pragma once
// The Replace Color Range dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TReplaceColorsForm : public TForm {
 public:
  explicit TReplaceColorsForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TReplaceColorsForm* ReplaceColorsForm = nullptr;
