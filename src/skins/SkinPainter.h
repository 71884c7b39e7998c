#pragma once
// The skin painter.
// Until its commands are built, an empty form of its class, so that the order
// of creation and the global pointer already hold.
#include <cstdint>

#include "platform/ModalForm.h"

class TSkinPainterForm : public brv::ModalForm {
 public:
  explicit TSkinPainterForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {}
  // Repaints the painter's view (the main window's 3D drags show through it).
  void FormPaint(QObject*) { update(); }
  // The skins took a new size (the skin editor's import and resize): the
  // painter's view textures with skins of this size from now on.
  void SetViewTextureSize(int32_t /*width*/, int32_t /*height*/) {}
};

inline TSkinPainterForm* SkinPainterForm = nullptr;
