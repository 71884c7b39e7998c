#pragma once
// The started editor with the program's own settings: the registry values,
// the preferences file and the key file are read from and written to the
// test's settings folder, and keys reach the windows as a user types them.
#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "commands/Actions.h"
#include "commands/KeyBindings.h"
#include "editor/Main.h"
#include "model/Files.h"
#include "render/DrawColors.h"

namespace brv::test {

class CommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The real settings, not the recorder.
    SetSettingsHooks(nullptr);
    InstallDataFiles();
    // The drawing colours and the lights outlive the windows.
    DrawColors = kDefaultDrawColors;
    NumLights = 3;
  }

  // Writes key-file records into the settings folder.
  void WriteKeyFile(const std::vector<KeyRecord>& records, const std::string& name = "BRV.KEY") {
    ASSERT_TRUE(WriteFileAtomic(settingsDir + name, WriteKeyRecords(records)));
  }
  void WriteSettingsFile(const std::string& name, const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(settingsDir + name, text));
  }

  // Creates the windows and runs the start-up.
  void StartEditor() {
    CreateWindows();
    ASSERT_TRUE(Start());
    boxes->boxes.clear();
    Activate();
  }
  // Closes the main window as File > Exit does and forgets the windows.
  void CloseEditor() {
    MainForm->Exit->trigger();
    QCoreApplication::processEvents();
    DestroyForms();
  }

  // A key typed into the main window (its views have the focus).
  static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(MainForm, key, modifiers);
    QCoreApplication::processEvents();
  }

  static Action* Registered(const std::string& command, const std::string& section) {
    for (Action* a = ActionList.Head; a; a = a->Next)
      if (a->Command == command && a->Section == section) return a;
    return nullptr;
  }
};

}  // namespace brv::test
