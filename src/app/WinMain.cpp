// The program's entry: the application object, the 25 windows created once,
// the event loop until the main window has closed.
#include <QTimer>

#include <exception>

#include "editor/Forms.h"
#include "platform/Application.h"
#include "platform/PlatformHost.h"

namespace {

int WinMain(int argc, char** argv) {
  InitMainUnitGlobals();
  brv::Application app(argc, argv);
  brv::PlatformHost host;
  int result = 0;
  try {
    app.SetTitle("Bravik");
    // The main window's close ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    brv::SetCommandLine(argc, argv);
    host.SetBasePathSource([] { return BasePath; });
    brv::CreateForms();
    // The main window is shown from the event loop, so that a start-up that
    // fails can end the loop with its exit code.
    QTimer::singleShot(0, MainForm, [] { MainForm->show(); });
    app.exec();
    result = MainForm ? MainForm->ExitCode() : 0;
  } catch (const std::exception& e) {
    brv::Application::ShowException(e);
  }
  brv::DestroyForms();
  return result;
}

}  // namespace

int main(int argc, char** argv) { return WinMain(argc, argv); }
