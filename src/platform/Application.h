#pragma once
// The application object: the title, the help file, and the exception box.
// An exception that leaves an event handler is shown in a message box and the
// event loop goes on.
#include <QApplication>
#include <exception>
#include <memory>
#include <string>

namespace brv {

class HelpWindow;

class Application : public QApplication {
  Q_OBJECT
 public:
  // Title "Bravik"; the help file is the shipped HTML help beside the program.
  Application(int& argc, char** argv);
  ~Application() override;

  bool notify(QObject* receiver, QEvent* event) override;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& path) { helpFile_ = path; }
  // The one help window, made on first use and closed with the application.
  HelpWindow& Help();

  // The application in use, or null when none of this class exists.
  static Application* Instance();

  // The exception box: the message (with a full stop added as the form
  // library did), caption the application's title, an OK button.
  static void ShowException(const std::exception& e);
  static void ShowException(const std::string& message);

 private:
  std::string title_;
  std::string helpFile_;
  std::unique_ptr<HelpWindow> help_;
};

// The title in use: the application's, or "Bravik" before it exists.
std::string ApplicationTitle();

}  // namespace brv
