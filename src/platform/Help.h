#pragma once
// The help: our own HTML help file shown in a help window of our own, at its
// contents or with its keyword search (the topics are the file's headings).
#include <QWidget>
#include <string>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;

namespace brv {

// The two requests the Help menu makes.
enum HelpCommand : int { HELP_CONTENTS = 0x0003, HELP_FINDER = 0x000B };

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Loads the help file; false when it cannot be read.
  bool Load(const std::string& path);
  const std::string& LoadedPath() const { return path_; }
  // Shows the window at the top of the help.
  void ShowContents();
  // Shows the window with the keyword field ready for typing.
  void ShowKeywordSearch();

  // The headings of the help whose text contains the keyword (any case), in
  // the order of the file; every heading for an empty keyword.
  QStringList Topics(const QString& keyword = {}) const;
  // Scrolls the help to the first topic that matches the keyword; false when
  // none does.
  bool GoToTopic(const QString& keyword);

  QLineEdit* KeywordEdit() const { return keyword_; }
  QListWidget* TopicList() const { return topics_; }
  QTextBrowser* Browser() const { return browser_; }

 private:
  void FillTopics(const QString& keyword);
  void TopicChosen(QListWidgetItem* item);
  QLineEdit* keyword_;
  QListWidget* topics_;
  QTextBrowser* browser_;
  std::string path_;
};

// Carries out a help request on the application's help file: the one help
// window is loaded (again, when the file changed) and shown. A help file that
// cannot be read is reported in a message box; false then.
bool ShowHelp(int command);
// The help window, made on first use.
HelpWindow& TheHelpWindow();

}  // namespace brv
