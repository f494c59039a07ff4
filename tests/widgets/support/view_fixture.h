// The shared store, engine and fakes, and the two views over them, in a temporary folder of
// their own, wired as the program wires them: the dialog is built on the first Configure,
// Exit's quit request is counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aclock.h"
#include "engine_rig.h"
#include "tf_config.h"

class QAction;
class QComboBox;

class ViewTest : public testing::Test, protected TEngineRig {
 protected:
  ~ViewTest() override;

  bool ConfigExists() const;
  std::string ConfigPath() const { return Path("config.cfg"); }

  // Loads config.cfg and builds the engine and the clock widget as the program starts. The
  // tick is not started: tests run it at the fake clock's time.
  TF_AClock& Start();
  // Ends what Start built (the program's end), so that a test can start again.
  void Stop();
  // The dialog, built when first asked for, as the program builds it on the first Configure.
  TF_Config& Dialog();
  // What the program hands the dialog.
  TConfigParts DialogParts();
  // The menu's Configure, as the user picks it; waits until the dialog is the active window.
  TF_Config& OpenDialog();

  // The widget's menu item of that caption (nullptr when none has it).
  QAction* MenuItem(const QString& text) const;
  // A control of the widget by its name.
  QWidget* Part(const char* name) const;
  // One run of the tick at the fake clock's time.
  void Tick();
  void TickAt(int hour, int minute, int second);
  // Picks an item of a drop-down list as a user does, with one key stroke on the list, so
  // that the list reports a choice (which an index set by the program does not).
  static void PickItem(QComboBox* box, int index);

  TFakeClock& Time = Clock;
  bool TrayAvailable = true;  // a tray host, at start and at each tick
  int QuitRequests = 0;
  std::unique_ptr<TF_AClock> Widget;
  std::unique_ptr<TF_Config> Config;
};
