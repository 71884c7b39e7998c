/*
 * Runs a small modal dialog that asks where a new skin should go: before the first, after the
 * last, or after a numbered one. Each showing refreshes the number and its range from the skin
 * editor and the model, while the radio buttons keep their last choice. Touching the number, by
 * mouse or by up-down, selects the numbered option. The buttons only set the modal result, so the
 * answer has to be read from the widgets.
 */
#include "skins/Addskin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "editor/Main.h"
#include "editor/UpDown.h"
#include "skins/SkinForm.h"

TAddNewSkinForm::TAddNewSkinForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("AddNewSkinForm");
  setWindowTitle("Add New Skin");
  Label1 = new QLabel("Insert Skin:", this);
  BeforeFirstRadio = new QRadioButton("Before first Skin", this);
  AfterLastRadio = new QRadioButton("After Last Skin", this);
  InsertAfterRadio = new QRadioButton("Insert After Skin", this);
  InsertAfterRadio->setChecked(true);
  SkinNumberEdit = new QLineEdit("0", this);
  SkinNumberEdit->setFixedWidth(40);
  SkinNumberUpDown = new brv::UpDown(SkinNumberEdit, this);
  SkinNumberUpDown->SetRange(0, 0);
  OkBut = new QPushButton("OK", this);
  CancelBut = new QPushButton("Cancel", this);
  OkBut->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(BeforeFirstRadio, 1, 0, 1, 3);
  grid->addWidget(AfterLastRadio, 2, 0, 1, 3);
  grid->addWidget(InsertAfterRadio, 3, 0);
  auto* number = new QHBoxLayout;
  number->setSpacing(0);
  number->addWidget(SkinNumberEdit);
  number->addWidget(SkinNumberUpDown);
  grid->addLayout(number, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  grid->addLayout(buttons, 4, 0, 1, 3);

  connect(OkBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  connect(SkinNumberUpDown, &brv::UpDown::clicked, this, [this] { SkinNumberUpDownClick(SkinNumberUpDown); });
  // QLineEdit has no clicked signal, so eventFilter watches the edit for mouse releases instead.
  SkinNumberEdit->installEventFilter(this);
}

void TAddNewSkinForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

// Without a skin editor the number falls back to 0. The highest number is the last skin's index,
// so 5 skins give 0 to 4, and a model with no skins gives 0 to 0 rather than an upper end of -1.
void TAddNewSkinForm::FormShow(QObject*) {
  const int current = SkinEditForm ? SkinEditForm->CurrentSkin : 0;
  SkinNumberEdit->setText(QString::number(current));
  SkinNumberUpDown->SetRange(0, std::max(MainModel.header.num_skins - 1, 0));
}

void TAddNewSkinForm::SkinNumberEditClick(QObject*) { InsertAfterRadio->setChecked(true); }

void TAddNewSkinForm::SkinNumberUpDownClick(QObject*) { InsertAfterRadio->setChecked(true); }

// Only observes the release: the event still goes on to the base class.
bool TAddNewSkinForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == SkinNumberEdit && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    SkinNumberEditClick(SkinNumberEdit);
  return brv::ModalForm::eventFilter(watched, e);
}
