// The configuration dialog, built when it is first opened. From then on its controls hold the
// live settings: the widget's tick, the scheduling and the alert read them whenever they need
// a value (before that, the widget keeps the settings as loaded). The class is split by
// page: frame and General page, sound choices, Alarms page, Timers page; the table binding
// settings to controls is in config_settings.cpp. It sees the widget only through TClockSeam.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

#include "ui_config.h"

class QTimer;
class TClockSeam;
struct TSettings;
class TAlarmOptions;
class TOptionsPage;

class TF_Config : public QDialog, public Ui::TF_ConfigLayout {
  Q_OBJECT

 public:
  explicit TF_Config(TClockSeam* clock);
  ~TF_Config() override;

  TClockSeam* F_AClock;
  TOptionsPage* OptionsPage = nullptr;  // the program's own options, the last page

  QTimer* ChTimer = nullptr;
  int ChTimerTag = 0;  // step code of the held arrow button
  QTimer* ActiveTimer = nullptr;
  QTimer* SWTimer = nullptr;
  TAlarmOptions* AlarmOptions = nullptr;
  // Monotonic time of the last step of each countdown and of the stopwatch.
  int64_t CountdownStepMs[2] = {0, 0};
  int64_t SWStepMs = 0;

  // The settings into the controls and back (the alert hot key lives in the widget).
  void SettingsToControls(const TSettings& s);
  TSettings ControlsToSettings() const;
  // The settings as the controls would hold them (lists' indexes, text, the hot key), for
  // the widget to keep until the dialog is first built. The Position keys pass unchanged.
  static TSettings AsControlsHold(TSettings s);

  // Frame and General page.
  void SaveSettings();
  // The full save of s into the file at path; a refused write is shown in a box.
  static void SaveSettingsTo(const std::string& path, const TSettings& s);
  void CheckBox1Click();
  void CheckBox7Click();
  void CheckBox8Click();
  void CheckBox9Click();
  void CheckBox10Click();
  void GroupBox1MouseDown();
  void Button1Click();
  void FormClose();
  // Shows the dialog modally, or brings it to the front when it is already showing.
  void ShowModalOrRaise();

  // Sound choices.
  void ComboBox1Click();
  void ComboBox4Click();
  void Button25Click();
  void Button26Click();
  void Button27Click();
  void Button28Click();
  void Button29Click();
  void ComboBox2Click();
  void ComboBox3Click();

  // Alarms page.
  void ListView1Click();
  void ListView1KeyPress();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();

  // The hot-key field.
  void Edit1Enter();
  void Edit1Exit();

  // Timers page.
  void ButtonArrowMouseDown(int code);
  void Button7MouseUp();
  void ChTimerTimer();
  void Button12Click();
  void Button20Click();
  void ActiveTimerTimer();
  void Button13Click();
  void Button21Click();
  void Button23Click();
  void SWTimerTimer();
  void Button24Click();
  void Button22Click();

  // Index of a drop-down list, -1 when none is selected.
  static int ItemIndex(const QComboBox* box);
  // Sets an index; one outside the list leaves no selection.
  static void SetItemIndex(QComboBox* box, int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SetupFonts();
  void SetupSymbols();
  void SetupListView();
  void SetupConnections();
  void SetupTimers();
  void SetupHotKeyField();
  void ApplyExternalFileRule(QCheckBox* useCard, QComboBox* level, QLineEdit* edit,
                             QPushButton* folder);
  void PreviewLevel(QComboBox* level, QLineEdit* edit, QPushButton* folder, const char* prefix);
  void ChooseExternalFile(QLineEdit* edit);
  void PlayLooped(QLineEdit* edit);
  bool HandleHotKeyEvent(QEvent* event);
  bool HandleListViewEvent(QObject* watched, QEvent* event);
  bool HandleArrowEvent(QObject* watched, QEvent* event);
  void SetCountdownRunning(int timer, bool running);
  void StopOrResetCountdown(int timer);
  void SetEditingState(bool adding);
  QTreeWidgetItem* SelectedAlarm() const;
  std::array<QCheckBox*, 7> DayBoxes() const;
  std::array<QWidget*, 10> FocusToCloseControls() const;

  bool LabelsSized = false;
};
