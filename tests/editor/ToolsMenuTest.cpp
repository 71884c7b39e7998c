// The Tools menu items with the captions their commands are known by.
#include <QAction>

#include "EditorFixture.h"

namespace brv::test {
namespace {

class ToolsMenuTest : public EditorTest {};

TEST_F(ToolsMenuTest, Captions) {
  InstallDataFiles();
  CreateWindows();
  const struct {
    QAction* item;
    const char* caption;
  } cases[] = {
      {MainForm->NumericTypeIn, "&Numeric Type In..."},
      {MainForm->GenerateHeaderFile, "Generate &Header File..."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.item->text().toStdString(), c.caption);
}

}  // namespace
}  // namespace brv::test
