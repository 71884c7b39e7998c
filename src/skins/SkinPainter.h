#pragma once
// The skin painter.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include "editor/Form.h"

class TSkinPainterForm : public TForm {
 public:
  explicit TSkinPainterForm(QWidget* owner = nullptr) : TForm(owner) {}
};

inline TSkinPainterForm* SkinPainterForm = nullptr;
