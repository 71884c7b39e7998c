#pragma once
// The "Get Position From Model..." dialog: the direction the projected faces
// must face, the tolerance in degrees and whether the reverse sides are
// mirrored. It keeps its settings between showings.
#include <cstdint>

#include "platform/ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brv {
class UpDown;
}

class TGetPositionForm : public brv::ModalForm {
 public:
  explicit TGetPositionForm(QWidget* owner = nullptr);

  // The direction of the checked radio button, 1 (Front) to 6 (Bottom).
  uint8_t Direction() const;

  QGroupBox* GroupBox1;
  QRadioButton *FrontRadio, *BackRadio, *LeftRadio, *RightRadio, *TopRadio, *BottomRadio;
  QRadioButton *PerspRadio, *PerspUserRadio;
  QLabel *Label1, *Label2;
  QLineEdit* ToleranceEdit;
  brv::UpDown* ToleranceUpDown;
  QCheckBox* MirrorCheck;
  QPushButton *OkBut, *CancelBut;
};

inline TGetPositionForm* GetPositionForm = nullptr;
