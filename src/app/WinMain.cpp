// The program's entry: the application object, the 25 windows created once,
// the event loop until the main window has closed.
#include <QApplication>
#include <QTimer>

#include <exception>

#include "editor/Forms.h"
#include "editor/PlatformStandIn.h"
#include "model/Host.h"

namespace {

int WinMain(int argc, char** argv) {
  QApplication app(argc, argv);
  int result = 0;
  try {
    QApplication::setApplicationName("Bravik");
    QApplication::setApplicationDisplayName("Bravik");
    // The main window's close ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    brv::SetCommandLine(argc, argv);
    brv::CreateForms();
    QTimer::singleShot(0, MainForm, [] { MainForm->show(); });
    app.exec();
    result = MainForm ? MainForm->ExitCode() : 0;
  } catch (const std::exception& e) {
    brv::Message(e.what(), "Bravik", brv::MB_OK);
  }
  brv::DestroyForms();
  return result;
}

}  // namespace

int main(int argc, char** argv) { return WinMain(argc, argv); }
