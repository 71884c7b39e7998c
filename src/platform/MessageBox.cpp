/*
 * Turns the Windows button sets into a QMessageBox and its answer back into a Windows result.
 * MessageBox hands the question to an installed answerer and builds the real box only when there
 * is none. ClosedResult serves both a box that ends without a known button and a program without
 * widgets, so both give the same answer.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <utility>

namespace brv {
namespace {

// Built on first use, so it is ready even for a call made while other static objects are being
// constructed.
MessageAnswerer& Answerer() {
  static MessageAnswerer answerer;
  return answerer;
}

// What a box closed without a button (Esc, close box) answers.
int ClosedResult(int buttons) {
  switch (MessageButtonSet(buttons)) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

int ShowRealBox(const std::string& text, const std::string& caption, int buttons) {
  // The cast also fails for a plain QCoreApplication, under which no widget may be created.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No GUI to ask: say it on standard error and take the safe answer.
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return ClosedResult(buttons);
  }
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  QMessageBox::StandardButton initial = QMessageBox::Ok;
  // The caption picks the first icon, but a question flag or a set with Yes overrides it: "Error"
  // with MB_YESNO shows the question mark.
  QMessageBox::Icon icon = caption == "Error" ? QMessageBox::Critical : QMessageBox::Information;
  if (buttons & MB_ICONQUESTION) icon = QMessageBox::Question;
  switch (MessageButtonSet(buttons)) {
    case MB_OKCANCEL:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case MB_YESNO:
      set = QMessageBox::Yes | QMessageBox::No;
      initial = QMessageBox::Yes;
      icon = QMessageBox::Question;
      break;
    case MB_YESNOCANCEL:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      initial = QMessageBox::Yes;
      icon = QMessageBox::Question;
      break;
    default:
      break;
  }
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), set,
                  QApplication::activeWindow());
  box.setDefaultButton(initial);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return ClosedResult(buttons);
  }
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, int buttons) {
  if (Answerer()) return Answerer()(text, caption, buttons);
  return ShowRealBox(text, caption, buttons);
}

MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer) {
  // The old answerer is moved out to the caller, who can pass it back later to restore it.
  return std::exchange(Answerer(), std::move(answerer));
}

}  // namespace brv
