#pragma once
// The dialog that renders the camera's animation to images.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TSaveCameraForm : public TForm {
 public:
  explicit TSaveCameraForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TSaveCameraForm* SaveCameraForm = nullptr;
