#pragma once
// The "Rename Frame" dialog: the current frame's number and name, and the
// edit for its new name. It has no handlers of its own; Change Frame Name
// fills and reads it.
#include "platform/ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TRenameFrameForm : public brv::ModalForm {
 public:
  explicit TRenameFrameForm(QWidget* owner = nullptr);

  QLabel* FrameLabel;
  QLabel* OldName;
  QLineEdit* NewName;
  QPushButton* OKBut;
  QPushButton* BitBtn2;
};

inline TRenameFrameForm* RenameFrameForm = nullptr;
