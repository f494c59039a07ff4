// A clock widget in a temporary folder of its own, with fake time, sound and hot keys.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "aclock.h"
#include "fakes.h"
#include "tf_config.h"

class ClockTest : public testing::Test {
 protected:
  ClockTest();
  ~ClockTest() override;

  // config.cfg as the program finds it at start-up.
  void WriteConfig(const std::string& text);
  std::string ReadConfig() const;
  bool ConfigExists() const;
  // Empty ring_*.wav and signal_*.wav: the fake sound output never opens them.
  void MakeSoundFiles();
  std::string ExeDir() const;

  // Creates the widget; its FormCreate runs now.
  TF_AClock& Create();
  // One run of the tick at the fake clock's time.
  void Tick();
  void TickAt(int hour, int minute, int second);
  // Builds the dialog when it is not built yet, as opening it would.
  TF_Config& Config() { return *Form->Config(); }
  // Shows the dialog as the menu's Configure does and waits until it is the active window.
  TF_Config& OpenConfig();
  // Picks an item of a drop-down list as a user does, with one key stroke on the list, so
  // that the list reports a choice (which setting the index from the program does not).
  static void PickItem(QComboBox* box, int index);

  QTemporaryDir Dir;
  TRecordingSound Sound;
  TRecordingHotKeys HotKeys;
  TFakeClock Clock;
  TRecordingNotifier Notifier;
  bool TrayAvailable = true;
  std::string AutostartFile;  // none: "Start at login" stays disabled
  std::string AutostartExec = "dawnrook";
  std::unique_ptr<TF_AClock> Form;
};
