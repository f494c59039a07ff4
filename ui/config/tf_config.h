// The configuration dialog: a view of the settings store and of the engine's countdowns and
// stopwatch, with the previews of the sound choices. A control's change is written into the store
// at once (every setting takes effect the moment it is changed), and a change in the store shows in
// its control. The class is split by page: frame and General page, sound choices, Alarms page,
// Timers page; the table binding settings to controls, both ways, is in config_settings.cpp.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen_func.h"
#include "ui_config.h"

class QCheckBox;
class QSpinBox;
class QTimer;
class TAlarmOptions;
class TAlarmEngine;
class TAlert;
class TClockFace;
class TCountdowns;
class TFieldMark;
class TOptionsPage;
class TPreviews;
class TRingOptions;
class TSettingsStore;
class TStopwatch;
class TWakeKeeper;
struct TAlarmEntry;

// The engine's parts the dialog shows and drives: the countdowns, the stopwatch and the
// previews; the alert a preview or a reset silences, the face that takes the display settings
// when the dialog closes, and what wakes the machine.
struct TConfigParts {
  TCountdowns& Countdowns;
  TStopwatch& Stopwatch;
  TPreviews& Previews;
  TAlert& Alert;
  TClockFace& Face;
  TWakeKeeper& Wake;
  // The plans: skips, when an alarm rings next.
  TAlarmEngine& Engine;
};

// The dialog's scale for a desktop font of that many pixels: 1, or in quarter steps up to 2.5
// for one clearly larger than the 12 pixels the form's font sits beside.
double DesktopFontScale(int desktopPixels);

class TF_Config : public QDialog, public Ui::TF_ConfigLayout {
  Q_OBJECT

 public:
  TF_Config(TSettingsStore& store, TConfigParts parts);
  ~TF_Config() override;

  TOptionsPage* OptionsPage = nullptr;  // the program's own options, the last page
  // Rows of the Options page that hold settings.
  QSpinBox* LateLimitEdit = nullptr;
  QSpinBox* SnoozeEdit = nullptr;
  QCheckBox* NotifyBox = nullptr;
  QCheckBox* WakeBox = nullptr;
  QSpinBox* RiseEdit = nullptr;
  QSpinBox* RiseLevelEdit = nullptr;
  QCheckBox* NotifyBeforeBox = nullptr;
  QSpinBox* NotifyBeforeEdit = nullptr;
  QCheckBox* ShowSnoozesBox = nullptr;
  QSpinBox* StopAfterEdit = nullptr;
  QComboBox* StopThenList = nullptr;
  QCheckBox* KeepCountdownsBox = nullptr;

  QTimer* ChTimer = nullptr;
  int ChTimerTag = 0;  // step code of the held arrow button
  TAlarmOptions* AlarmOptions = nullptr;
  TRingOptions* RingOptions = nullptr;

  // Frame and General page.
  void SaveSettings();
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
  // What the desktop did with the hot key where it binds it itself (the portal's global
  // shortcut on Wayland): shown in a row of the Options page and as the hot-key field's
  // tooltip. Empty hides the row (on X11 the field says all).
  void ShowDesktopHotKey(const QString& text);
  QLabel* DesktopHotKeyLabel = nullptr;

  // Timers page.
  void ButtonArrowMouseDown(int code);
  void Button7MouseUp();
  void ChTimerTimer();
  void Button12Click();
  void Button20Click();
  void Button13Click();
  void Button21Click();
  void Button23Click();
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
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The bindings, both ways (config_settings.cpp).
  void SetupBindings();
  void ShowSetting(int row);
  void ShowAllSettings();
  void ShowAlarms();
  std::vector<TAlarmEntry> ListedAlarms() const;
  // The list was edited: its alarms go into the store.
  void AlarmsEdited();
  // While set, a control's change is the store's own being shown, or the store's change is
  // the dialog's own: neither is passed back.
  bool Syncing = false;
  // The engine's countdowns and stopwatch into the Timers page.
  void ShowCountdowns();
  void ShowStopwatch();
  void WriteHotKey();
  void DropUnfinishedHotKey();
  // Keeps the dialog on the screen it opens on.
  void PlaceOnScreen();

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
  // The plans on the Alarms page (config_plans.cpp): skipping from the list's context menu,
  // the skip in the row, the next ring in its tooltip and said after Apply and ADD.
  void SetupPlans();
  void AlarmsContextMenu(const QPoint& at);
  QString AlarmToolTip(int row) const;
  QString PlanNote(int row) const;
  void ShowPlanNotes();
  void SayNextRing(int row, QWidget* near);
  bool HandleArrowEvent(QObject* watched, QEvent* event);
  bool HandleTimeDisplayEvent(QObject* watched, QEvent* event);
  void ArrowClicked(int code);
  void ShowFieldMark(int timer);
  void SetupAccessibility();
  // The time displays are named with the time they show.
  void NameTimeDisplays();
  // Fixed places mirrored for a right-to-left language.
  void PlaceForDirection();
  // The form's places, sizes and fonts times the desktop font's scale.
  void ScaleDesignedPlaces();
  std::array<QWidget*, 10> FixedContainers();
  int Scaled(int px) const { return static_cast<int>(px * FontScale + 0.5); }
  double FontScale = 1.0;
  void SetEditingState(bool adding);
  QTreeWidgetItem* SelectedAlarm() const;
  static constexpr int kStoredDaysRole = Qt::UserRole;
  static void ShowDaysText(QTreeWidgetItem* item, const std::string& daysText);
  std::array<QCheckBox*, 7> DayBoxes() const;
  std::array<QWidget*, 10> FocusToCloseControls() const;

  TSettingsStore& Store;
  TConfigParts Parts;
  THotKeyRec EditedHotKey;  // the combination the hot-key field is capturing
  bool LabelsSized = false;
  // Per countdown: the field the keys on its display step (0 hours, 1 minutes, 2 seconds).
  std::array<int, 2> TimerField{1, 1};
  std::array<TFieldMark*, 2> FieldMarks{};
  // A mouse click on an arrow has stepped through press and release already.
  bool ArrowMouseClick = false;
  // Each control's designed left edge, for placing it mirrored.
  std::vector<std::pair<QWidget*, int>> DesignedLefts;
  bool Mirrored = false;
};
