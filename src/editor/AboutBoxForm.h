#pragma once
// The About box: a borderless picture with the version over it, closed by a
// click on the picture.
#include "platform/ModalForm.h"

class QLabel;

class TAboutForm : public brv::ModalForm {
 public:
  explicit TAboutForm(QWidget* owner = nullptr);

  // A click on the picture: modal result 1, and the box closes.
  void AboutImageClick(QObject* Sender);

  QLabel* AboutImage;
  QLabel* Label1;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

inline TAboutForm* AboutForm = nullptr;
