#pragma once
// The Add New Skin dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TAddNewSkinForm : public TForm {
 public:
  explicit TAddNewSkinForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TAddNewSkinForm* AddNewSkinForm = nullptr;
