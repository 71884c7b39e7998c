/*
 * Shows an HTML help page beside a list of its headings, which a keyword narrows down. Load puts
 * the page into the browser, and from then on the browser's document is the one source of topics:
 * the list and the jumps both walk its text blocks. ShowHelp ties this together by loading the
 * page if its path is new and then showing the window.
 */
#include "platform/Help.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/MessageBox.h"

namespace brv {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QString::fromStdString(ApplicationTitle() + " Help"));
  resize(760, 560);
  keyword_ = new QLineEdit;
  keyword_->setPlaceholderText("Type a keyword");
  topics_ = new QListWidget;
  browser_ = new QTextBrowser;
  browser_->setOpenExternalLinks(true);

  auto* side = new QWidget;
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(new QLabel("Keyword:"));
  sideLayout->addWidget(keyword_);
  sideLayout->addWidget(topics_);
  auto* split = new QSplitter;
  split->addWidget(side);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(split);

  // Each change of the keyword refills the list, while Enter jumps straight to the first match.
  connect(keyword_, &QLineEdit::textChanged, this, &HelpWindow::FillTopics);
  connect(keyword_, &QLineEdit::returnPressed, this, [this] { GoToTopic(keyword_->text()); });
  connect(topics_, &QListWidget::itemActivated, this, &HelpWindow::TopicChosen);
  connect(topics_, &QListWidget::itemClicked, this, &HelpWindow::TopicChosen);
}

bool HelpWindow::Load(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray html = file.readAll();
  // Set before the page, so that relative resource names in it can be resolved against the help
  // file.
  browser_->document()->setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  browser_->setHtml(QString::fromUtf8(html));
  // The path is stored only after a successful read. A failed Load leaves the old page and path,
  // so ShowHelp tries the new file again next time.
  path_ = path;
  FillTopics(keyword_->text());
  return true;
}

QStringList HelpWindow::Topics(const QString& keyword) const {
  QStringList out;
  for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
    // A level of 0 marks ordinary text; headings have 1 or more.
    if (b.blockFormat().headingLevel() <= 0) continue;
    QString text = b.text().trimmed();
    if (!text.isEmpty() && text.contains(keyword, Qt::CaseInsensitive)) out << text;
  }
  return out;
}

void HelpWindow::FillTopics(const QString& keyword) {
  topics_->clear();
  topics_->addItems(Topics(keyword.trimmed()));
  // This only marks the row. The page does not scroll until a topic is clicked or activated.
  if (topics_->count() > 0) topics_->setCurrentRow(0);
}

void HelpWindow::TopicChosen(QListWidgetItem* item) {
  if (item) GoToTopic(item->text());
}

bool HelpWindow::GoToTopic(const QString& keyword) {
  QString k = keyword.trimmed();
  for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() <= 0 || !b.text().contains(k, Qt::CaseInsensitive)) continue;
    QTextCursor c(b);
    browser_->setTextCursor(c);
    // Put the topic at the top of the view, not just somewhere in it.
    browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->maximum());
    // Coming from the bottom, the view moves up just far enough to show the cursor, which leaves
    // the heading at the upper edge. A heading on the last page stays lower down.
    browser_->ensureCursorVisible();
    return true;
  }
  return false;
}

void HelpWindow::ShowContents() {
  browser_->moveCursor(QTextCursor::Start);
  browser_->verticalScrollBar()->setValue(0);
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowKeywordSearch() {
  show();
  raise();
  activateWindow();
  keyword_->setFocus();
  // With the old keyword selected, typing replaces it.
  keyword_->selectAll();
}

HelpWindow& TheHelpWindow() {
  if (Application* app = Application::Instance()) return app->Help();
  // Without the program's application object (a test of another class):
  // one window that lives as long as the process.
  static HelpWindow* window = new HelpWindow;
  return *window;
}

bool ShowHelp(int command) {
  Application* app = Application::Instance();
  std::string file = app ? app->HelpFile() : std::string();
  HelpWindow& window = TheHelpWindow();
  // Paths are compared, not contents, so a page already loaded from this path is shown without
  // being read again.
  if (window.LoadedPath() != file && !window.Load(file)) {
    MessageBox("Cannot find the help file \"" + file + "\".", ApplicationTitle(), MB_OK);
    return false;
  }
  if (command == HELP_FINDER)
    window.ShowKeywordSearch();
  else
    window.ShowContents();
  return true;
}

}  // namespace brv
