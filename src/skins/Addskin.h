#pragma once
// The Add New Skin dialog.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TAddNewSkinForm : public brv::ModalForm {
 public:
  explicit TAddNewSkinForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TAddNewSkinForm* AddNewSkinForm = nullptr;
