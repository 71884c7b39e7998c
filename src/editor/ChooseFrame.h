#pragma once
// The frame picker shared by the frame dialogs.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include <cstdint>

#include "platform/ModalForm.h"

class TChooseFrameForm : public brv::ModalForm {
 public:
  explicit TChooseFrameForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}

  // The chosen row: frame f is row f + 1. Set before the picker is shown, it
  // preselects that row.
  int32_t FChosenRow = 0;
};

inline TChooseFrameForm* ChooseFrameForm = nullptr;
