#pragma once
// The window with the summary of the model.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TModelPropForm : public brv::ModalForm {
 public:
  explicit TModelPropForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TModelPropForm* ModelPropForm = nullptr;
