#include "editor/Forms.h"

#include <new>

namespace {

// Every window ever created, newest last, with the function that destroys it.
struct Created {
  void (*destroy)();
};
std::vector<Created>& CreatedForms() {
  static std::vector<Created> forms;
  return forms;
}

// Creates one window as the form library does: the global pointer refers to
// the window's memory before its constructor runs, so code in the
// constructor may already reach the window through it.
template <class Form, Form*& Global>
void CreateForm() {
  void* memory = ::operator new(sizeof(Form));
  Global = static_cast<Form*>(memory);
  try {
    new (memory) Form(nullptr);
  } catch (...) {
    Global = nullptr;
    ::operator delete(memory);
    throw;
  }
  CreatedForms().push_back({[] {
    delete Global;
    Global = nullptr;
  }});
}

}  // namespace

namespace brv {

void CreateForms() {
  CreateForm<TMainForm, MainForm>();
  CreateForm<TRenameFrameForm, RenameFrameForm>();
  CreateForm<TAddFrameForm, AddFrameForm>();
  CreateForm<TChooseFrameForm, ChooseFrameForm>();
  CreateForm<TPasteRangeForm, PasteRangeForm>();
  CreateForm<TPasteTypeForm, PasteTypeForm>();
  CreateForm<TSkinEditForm, SkinEditForm>();
  CreateForm<TAboutForm, AboutForm>();
  CreateForm<TAddNewSkinForm, AddNewSkinForm>();
  CreateForm<TModelPropForm, ModelPropForm>();
  CreateForm<TMoveFrameForm, MoveFrameForm>();
  CreateForm<TSettingsForm, SettingsForm>();
  CreateForm<TMemoForm, MemoForm>();
  CreateForm<TExtrudeDistForm, ExtrudeDistForm>();
  CreateForm<TGetPositionForm, GetPositionForm>();
  CreateForm<TSaveProgressForm, SaveProgressForm>();
  CreateForm<TTypeInForm, TypeInForm>();
  CreateForm<TSkinPainterForm, SkinPainterForm>();
  CreateForm<TGroundPlaneForm, GroundPlaneForm>();
  CreateForm<TSkinResizeForm, SkinResizeForm>();
  CreateForm<TExportTypeForm, ExportTypeForm>();
  CreateForm<TSaveCameraForm, SaveCameraForm>();
  CreateForm<TDeleteFramesForm, DeleteFramesForm>();
  CreateForm<TPressKeyForm, PressKeyForm>();
  CreateForm<TReplaceColorsForm, ReplaceColorsForm>();
}

void DestroyForms() {
  auto& forms = CreatedForms();
  while (!forms.empty()) {
    Created c = forms.back();
    forms.pop_back();
    c.destroy();
  }
}

}  // namespace brv
