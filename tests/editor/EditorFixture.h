#pragma once
// Drives the real main window headless: a fresh settings folder per test with
// the shipped palette (and, unless a test wants the first start, a prebuilt
// brightness table and paint table), the 25 windows created as the program creates them, and
// the message boxes, file dialogs and modal dialogs answered by the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "editor/Forms.h"
#include "editor/SettingsHooks.h"
#include "support/PlatformAnswers.h"

namespace brv::test {

// Records what the start-up and the close sequence ask of the settings.
class RecordingSettings : public SettingsHooks {
 public:
  void LoadSettings(TMainForm& form) override {
    calls.push_back("LoadSettings");
    SettingsHooks::LoadSettings(form);
  }
  void SaveSettings(TMainForm&) override { calls.push_back("SaveSettings"); }
  std::string KeyFileName(TMainForm& form) override {
    return keyFileName.empty() ? SettingsHooks::KeyFileName(form) : keyFileName;
  }
  void SaveKeyFile(TMainForm&, const std::string& path) override {
    calls.push_back("SaveKeyFile");
    keyFilePaths.push_back(path);
  }
  bool DispatchKey(TMainForm&, const std::string& section, int key, bool ctrl, bool alt, bool shift) override {
    keys.push_back(section + ":" + std::to_string(key) + (ctrl ? "C" : "") + (alt ? "A" : "") + (shift ? "S" : ""));
    return false;
  }
  std::vector<std::string> calls;
  std::vector<std::string> keys;
  std::string keyFileName;  // empty: the default name
  std::vector<std::string> keyFilePaths;
};

class EditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Writes the palette (and the brightness and paint tables unless asked
  // not to) into the settings folder.
  void InstallDataFiles(bool palette = true, bool lightTable = true, bool paintTable = true);
  // Creates the 25 windows; the main window gets the given client size.
  void CreateWindows(int clientWidth = 800, int clientHeight = 600);
  // Shows the main window and runs the start-up; true when it got ready.
  bool Start();
  // Makes the main window the active window.
  void Activate();
  // Gives the views a client area of this size (the window grows by the menu bar).
  void SetClientSize(int w, int h);

  std::string settingsDir;  // the bravik folder inside XDG_CONFIG_HOME
  std::unique_ptr<MessageRecorder> boxes;
  std::unique_ptr<FileDialogRecorder> dialogs;
  RecordingSettings settings;
};

// The main window started with the shipped data files at 800 x 600; the
// boxes of the start-up are forgotten.
class StartedEditorTest : public EditorTest {
 protected:
  void SetUp() override;
  // Runs a menu item as a click does, then what it posted.
  static void Trigger(QAction* item);
};

// The brightness table of the shipped palette, built once per test program.
const std::vector<uint8_t>& ShippedLightTable();
// The paint table of the shipped palette, built once per test program.
const std::vector<uint8_t>& ShippedPaintTable();
std::vector<uint8_t> ShippedPalette();

}  // namespace brv::test
