#pragma once
// The "Resize Skin" dialog: its OK button gives every skin the new size (the
// pictures are not resampled: every skin becomes blank) and scales the skin
// vertices with it.
#include "platform/ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TSkinResizeForm : public brv::ModalForm {
 public:
  explicit TSkinResizeForm(QWidget* owner = nullptr);

  // The old and the proposed new size are the model's skin size.
  void FormShow(QObject* Sender);
  void OKButClick(QObject* Sender);

  QLabel *Label1, *Label2, *Label3, *Label4;
  QLineEdit *OldWidthEdit, *OldHeightEdit, *NewWidthEdit, *NewHeightEdit;
  QPushButton *OKBut, *CancelBut;

 protected:
  void showEvent(QShowEvent* e) override;
};

inline TSkinResizeForm* SkinResizeForm = nullptr;
