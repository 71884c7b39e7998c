#pragma once
// The dialog that renders the camera's animation to images.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "platform/ModalForm.h"

class TSaveCameraForm : public brv::ModalForm {
 public:
  explicit TSaveCameraForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
};

inline TSaveCameraForm* SaveCameraForm = nullptr;
