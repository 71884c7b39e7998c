/*
 * Fills a read-out window with the model's file name and the counts from its header. The text is
 * rebuilt in the show event, after the base class has handled it, so it reflects the model at that
 * moment and does not follow later edits while the window stays open.
 */
#include "editor/ModelProperties.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editor/Main.h"

TModelPropForm::TModelPropForm(QWidget* owner) : brv::ModalForm(owner) {
  // A window of its own beside the main window, not a modal dialog.
  setModal(false);
  setWindowTitle("Model Propertires");
  resize(435, 300);
  ModelMemo = new QPlainTextEdit(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ModelMemo);
}

void TModelPropForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

void TModelPropForm::FormShow(QObject*) {
  const ModelHeader& h = MainModel.header;
  const struct {
    const char* label;
    int32_t value;
  } counts[] = {
      {"ID: ", h.ident},
      {"Version: ", h.version},
      {"Number of Skins: ", h.num_skins},
      {"Skin Width: ", h.skinwidth},
      {"Skin Height: ", h.skinheight},
      {"Number of Vertices: ", h.num_xyz},
      {"Number of Skin Vertices: ", h.num_st},
      {"Number of Faces: ", h.num_tris},
      {"Number of Frames: ", h.num_frames},
      {"Average Size of Triangles: ", h.framesize},
  };
  // appendPlainText adds to the existing text, so without clearing, showing the window again would
  // stack a second summary below the first.
  ModelMemo->clear();
  ModelMemo->appendPlainText(QString::fromStdString("File Name: " + CurrentFileName));
  ModelMemo->appendPlainText(" ");
  for (const auto& c : counts) ModelMemo->appendPlainText(c.label + QString::number(c.value));
}
