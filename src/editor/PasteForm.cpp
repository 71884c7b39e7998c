/*
 * Builds the controls that the two paste dialogs have in common, and the dialog that chooses
 * between replacing and appending vertices. BuildPasteDialog creates the options and buttons,
 * installs the dialog's layout and hands back raw pointers, which the calling form copies into its
 * own members. BlendFactor later turns the up-down's position into a weight. In TPasteTypeForm the
 * radio buttons drive OptionGroupClick, which reads the choice through ItemIndex and switches the
 * blend controls on or off.
 */
#include "editor/PasteForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brv {
namespace {

// An up-down whose number shows in an edit of its own that takes no typing.
class BlendUpDownBox : public QSpinBox {
 public:
  explicit BlendUpDownBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
  // The spin box's lineEdit() is protected in Qt, so this accessor is what lets the dialog hand
  // the edit out.
  QLineEdit* Edit() const { return lineEdit(); }
};

}  // namespace

// The dialog must not have a layout yet, since this installs one. Every widget is parented to the
// dialog or to its options group, so the returned pointers stay valid as long as the dialog does
// and must not be deleted by the caller.
PasteDialogParts BuildPasteDialog(ModalForm* dialog, QWidget* firstGroup) {
  PasteDialogParts o;
  auto* options = new QGroupBox("Options", dialog);
  o.label = new QLabel("Blend Factor(0 = none, 100 = Replace):", options);
  auto* upDown = new BlendUpDownBox(options);
  upDown->setRange(0, 100);
  upDown->setValue(100);
  // No tab stop: the arrows set the factor.
  upDown->setFocusPolicy(Qt::NoFocus);
  o.upDown = upDown;
  o.edit = upDown->Edit();
  o.align = new QCheckBox("Align to Currently Selected Face", options);
  o.align->setToolTip("Not Implemented");
  o.align->setEnabled(false);
  auto* grid = new QGridLayout(options);
  grid->addWidget(o.label, 0, 0);
  grid->addWidget(o.upDown, 0, 1);
  grid->addWidget(o.align, 1, 0, 1, 2);

  o.ok = new QPushButton("OK", dialog);
  o.cancel = new QPushButton("Cancel", dialog);
  o.ok->setDefault(true);
  QObject::connect(o.ok, &QPushButton::clicked, dialog, [dialog] { dialog->SetModalResult(mrOk); });
  QObject::connect(o.cancel, &QPushButton::clicked, dialog, [dialog] { dialog->SetModalResult(mrCancel); });

  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(firstGroup);
  layout->addWidget(options);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(o.ok);
  buttons->addWidget(o.cancel);
  layout->addLayout(buttons);
  return o;
}

// Position 100 gives about 1.0, 25 about 0.25 and 0 exactly 0.
float BlendFactor(const QSpinBox* upDown) { return float(upDown->value()) * 0.01f; }

}  // namespace brv

TPasteTypeForm::TPasteTypeForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("How to Paste?");
  setSizeGripEnabled(true);
  OptionGroup = new QGroupBox("Do You Wish To:", this);
  OptionItems[0] = new QRadioButton("Replace the Vertices", OptionGroup);
  OptionItems[1] = new QRadioButton("Append the Vertices to the Model", OptionGroup);
  OptionItems[0]->setChecked(true);
  auto* items = new QButtonGroup(OptionGroup);
  auto* itemRows = new QVBoxLayout(OptionGroup);
  for (int i = 0; i < 2; ++i) {
    items->addButton(OptionItems[i], i);
    itemRows->addWidget(OptionItems[i]);
  }
  // idClicked comes from a user's click, not from setChecked, so a choice made in code needs its
  // own call of OptionGroupClick.
  connect(items, &QButtonGroup::idClicked, this, [this] { OptionGroupClick(OptionGroup); });

  brv::PasteDialogParts parts = brv::BuildPasteDialog(this, OptionGroup);
  Label3 = parts.label;
  BlendEdit = parts.edit;
  BlendUpDown = parts.upDown;
  AlignBox = parts.align;
  OkBut = parts.ok;
  CancelBut = parts.cancel;
  // Sets the first enabled state. It must follow the copying of the parts, because the handler
  // uses Label3, BlendEdit and BlendUpDown.
  OptionGroupClick(OptionGroup);
}

int TPasteTypeForm::ItemIndex() const { return OptionItems[1]->isChecked() ? 1 : 0; }

void TPasteTypeForm::OptionGroupClick(QObject*) {
  const bool blend = ItemIndex() != 1;
  BlendUpDown->setEnabled(blend);
  BlendEdit->setEnabled(blend);
  QPalette p = Label3->palette();
  // The label itself stays enabled and only changes colour. The colour is taken from the dialog's
  // palette rather than the label's own, so the normal one comes back after greying.
  p.setColor(QPalette::WindowText, palette().color(blend ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  Label3->setPalette(p);
}
