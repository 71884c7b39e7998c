/*
 * Puts a title, a help file path and exception display around Qt's application object. Qt delivers
 * events through notify, which passes whatever a handler throws to ShowException instead of
 * letting it unwind through Qt. The box takes its caption from ApplicationTitle, which also works
 * before the object exists.
 */
#include "platform/Application.h"

#include "platform/Folders.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

namespace brv {

namespace {
constexpr const char* kDefaultTitle = "Bravik";
constexpr const char* kHelpFileName = "brv-help.html";
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  SetTitle(kDefaultTitle);
  helpFile_ = FindDataFile(kHelpFileName).value_or(ProgramFolder() + kHelpFileName);
  ReserveWindowMessages();
}

// Defined here because unique_ptr can delete a HelpWindow only where that class is complete; the
// header only declares it.
Application::~Application() = default;

HelpWindow& Application::Help() {
  if (!help_) help_ = std::make_unique<HelpWindow>();
  return *help_;
}

void Application::SetTitle(const std::string& title) {
  title_ = title;
  // Only the name: a display name set here makes the X11 platform append
  // " — Bravik" to every window's caption ("Bravik - Untitled — Bravik").
  setApplicationName(QString::fromStdString(title));
}

Application* Application::Instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowException("Unknown exception");
  }
  return false;
}

void Application::ShowException(const std::exception& e) { ShowException(std::string(e.what())); }

void Application::ShowException(const std::string& message) {
  std::string text = message;
  // A last character above '.' in ASCII gets the stop: "Disk full" becomes "Disk full.", while
  // "Stop!" stays. The cast keeps UTF-8 bytes from counting as negative.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBox(text, ApplicationTitle(), MB_OK);
}

std::string ApplicationTitle() {
  if (Application* app = Application::Instance()) return app->Title();
  return kDefaultTitle;
}

}  // namespace brv
