/*
 * Shows the progress of a long write in a small window that the writer itself keeps drawn. A
 * SaveProgressRun resets and shows the global SaveProgressForm when it is built and hides it when
 * it is destroyed; in between, the two sinks pass captions and positions to the form's widgets.
 * Without a form, the run does nothing.
 */
#include "editor/SaveProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

TSaveProgressForm::TSaveProgressForm(QWidget* owner) : brv::ModalForm(owner) {
  // A dialog-style window without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(false);
  setWindowTitle("Save Progress");
  // The size is fixed to fit the pixel positions below: the bar spans 8 to 451, which leaves 8 at
  // the right as at the left.
  setFixedSize(459, 55);
  Label1 = new QLabel("Current Frame:", this);
  Label1->setGeometry(8, 6, 90, 16);
  FrameLabel = new QLabel(this);
  FrameLabel->setGeometry(100, 6, 350, 16);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setGeometry(8, 28, 443, 18);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
}

void TSaveProgressForm::FrameSink::SetCaption(const std::string& text) {
  form_.FrameLabel->setText(QString::fromLatin1(text.c_str()));
  form_.FrameLabel->repaint();
}

void TSaveProgressForm::BarSink::SetPosition(int percent) {
  form_.ProgressBar->setValue(percent);
  form_.ProgressBar->repaint();
}

brv::SaveProgressRun::SaveProgressRun(const char* caption, const char* frameLabel) {
  if (!SaveProgressForm) return;
  SaveProgressForm->setWindowTitle(caption);
  SaveProgressForm->FrameLabel->setText(QString::fromLatin1(frameLabel));
  // The form outlives each run, so the bar would otherwise still show the last run's end.
  SaveProgressForm->ProgressBar->setValue(0);
  SaveProgressForm->show();
  // Drawn before the write starts; clicks wait until it has ended.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

brv::SaveProgressRun::~SaveProgressRun() {
  if (!SaveProgressForm) return;
  SaveProgressForm->hide();
  SaveProgressForm->setWindowTitle("Save Progress");
}
