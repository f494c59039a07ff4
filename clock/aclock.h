// The clock widget: a borderless, colour-keyed window with the face, the hands, the labels
// and the tray icon. Its class is split over files by concern (form, tick, scheduling,
// interaction, alert, melody).
#pragma once

#include <QImage>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "alarm_schedule.h"
#include "clock_logic.h"
#include "clock_seam.h"
#include "commands.h"
#include "gen_func.h"
#include "local_time.h"
#include "settings.h"

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class TF_Config;
class THotKeyPlatform;
class TNotifier;
class TSoundOutput;
class TTBeep;

// What the widget needs from the world; tests hand in fakes.
struct TClockDeps {
  TSoundOutput* Sound = nullptr;
  THotKeyPlatform* HotKeys = nullptr;
  TLocalTimeSource LocalTime;  // empty: the system clock
  TWallClock Wall;             // empty: the system clock
  TMonotonicClock Monotonic;   // empty: CLOCK_BOOTTIME
  TNotifier* Notifier = nullptr;
  std::string ExePath;  // full path of the running executable
  // Whether a tray host is there; the widget stays reachable without one.
  bool TrayAvailable = true;
  // Where the files are (the desktop layer's rules); empty: beside the executable.
  std::string ConfigFile;
  std::string ConfigDir;  // made before the first write when missing
  std::string SoundDir;   // with a trailing slash
  // The start-at-login entry and the command it runs.
  std::string AutostartFile;
  std::string AutostartExec;
  // Asked at every tick: a host that goes away while the widget is hidden shows it again.
  // Empty: the host is taken to stay.
  std::function<bool()> TrayPresent;
};

// What an alert tells the desktop notification: the alarm's name (or the timer), its time and
// how late it rings.
struct TAlertInfo {
  std::string Summary = "Dawnrook";
  std::string Time;
  int LateMinutes = 0;
};

// The hand layer: a white 85x77 picture whose white pixels are see-through.
class THandLayer : public QWidget {
 public:
  explicit THandLayer(QWidget* parent);
  QImage& Picture() { return Image; }
  const QImage& Picture() const { return Image; }
  // Rebuilds the see-through form of the picture after it was drawn on.
  void PictureChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage Image;
  QPixmap Shown;
};

class TF_AClock : public QWidget, public TClockSeam {
  Q_OBJECT

 public:
  explicit TF_AClock(TClockDeps deps, QWidget* parent = nullptr);
  ~TF_AClock() override;

  // Fields, in the form's order.
  int32_t DragX = 0;
  int32_t DragY = 0;
  uint32_t LastHour = 99;
  uint32_t LastMinute = 99;
  int32_t LastQuarter = 4;
  bool ShowTime = false;
  bool ShowDate = false;
  bool ShowDay = false;
  bool ShowSeconds = false;
  bool FlashSeconds = false;
  std::string ExeDir;
  THotKeyRec AlertHotKey;
  uint16_t AlertAtom = 0;
  bool Alerting = false;
  std::vector<TNote> Melody;
  TTBeep* BeepThread = nullptr;
  bool MelodyOnce = false;
  // The schedule's memory: the last tick's wall time and the occurrences that have rung.
  std::optional<int64_t> LastWall;
  TRungRecord Rung;
  TAlertInfo CurrentAlert;
  // A pending snooze, due on the monotonic clock; it ends with the program.
  std::optional<int64_t> SnoozeDueMs;
  TAlertInfo SnoozedAlert;
  std::string SnoozeUntil;  // "07:40"

  // Controls, bottom to top.
  QLabel* Background = nullptr;
  THandLayer* UpImage = nullptr;
  QWidget* MenuArea = nullptr;
  QLabel* TimeLabel = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* DateLabel = nullptr;
  QLabel* DayLabel = nullptr;
  QLabel* Label1 = nullptr;

  QTimer* ClkTimer = nullptr;
  QTimer* Timer1 = nullptr;
  int Timer1Tag = -1;  // tray animation frame
  QTimer* Timer2 = nullptr;
  int Timer2Tag = -1;  // melody position
  QVector<QPixmap> ImageList1;
  QMenu* MainPopup = nullptr;
  QAction* mConfigure = nullptr;
  QAction* mEnableOSD = nullptr;
  QAction* N2 = nullptr;
  QAction* mHideShow = nullptr;
  QAction* N1 = nullptr;
  QAction* mExit = nullptr;
  QSystemTrayIcon* TrayIcon = nullptr;
  QVector<QIcon> TrayImages;
  int TrayIconIndex = 4;

  // Built when it is first opened; it stays, and from then on its controls hold the settings.
  TF_Config* F_Config = nullptr;
  TF_Config* Config();
  // The settings the clock runs by: the dialog's controls once it is built, else as loaded.
  const TSettings& CurrentSettings();
  // The full save of the current settings.
  void SaveSettings();

  TSoundOutput* Sound() const override { return Deps.Sound; }
  THotKeyPlatform* HotKeys() const { return Deps.HotKeys; }
  std::string SoundDir() const override;
  std::string ConfigPath() const;
  // The same path, its folder made first when the desktop layer asks for it.
  std::string WritableConfigPath() const override;
  THotKeyRec& AlertHotKeyRec() override { return AlertHotKey; }
  const TClockDeps& Dependencies() const { return Deps; }
  TSystemTime ReadLocalTime() const;
  int64_t ReadWallSeconds() const;
  int64_t ReadMonotonicMs() const override;

  // Form and start-up.
  void FormCreate();
  void LoadSettings();
  void CopyDisplayFlags(const TSettings& s);
  void ApplyDisplaySettings() override;
  void TickNow() override;
  void SetTrayIconIndex(int index);

  // The tick and the scheduling of signals and alarms.
  void ClkTimerTimer();
  void ScheduleTick(const TSystemTime& now, bool newMinute);
  // In the last seconds before a minute that sounds, readies the sound device for it.
  void WarmSoundAhead(const TSystemTime& now);
  bool SoundDueAt(const TWallMinute& minute);
  void ScheduleAlarms(int64_t wall, const TSettings& s);
  void ScheduleSnooze();

  // Working with the widget.
  void UpImageMouseDown(QWidget* sender, Qt::MouseButton button, QPoint pos);
  void UpImageMouseMove(Qt::MouseButtons buttons);
  void UpImageMouseUp();
  void MenuAreaMouseUp();
  void TrayIconMouseUp();
  void mConfigureClick();
  void mEnableOSDClick();
  void mHideShowClick();
  void mExitClick();
  void FormClose();
  void AppEventsDeactivate();

  // A command from a later start or over D-Bus; returns what Silence answers.
  bool RunCommand(TCommand command);

  // The alert.
  void StartAlert() override;
  void StopAlert() override;
  void ReleaseAlertHotKey() override;
  void StartAlert(const TAlertInfo& info);
  void StartTimerAlert(const std::string& name) override;
  // Silences a ringing alert and rings it again after the snooze minutes; false when nothing
  // rang.
  bool Snooze();
  void NotifierAction(const std::string& action);
  void ShowMissed(const std::vector<std::string>& lines);
  void UpdateTrayToolTip();
  void NotifyAlert(const TAlertInfo& info);
  void CloseAlertNotification();
  void Timer1Timer();
  void WMHotKey(int id);

  // The melody scheduler.
  void BuildMelody(int index);
  void StartMelody(int index, bool once) override;
  void Timer2Timer();
  void ithBeepTerminate(TTBeep* sender);

 signals:
  // The program ends (Exit confirmed); main quits the loop.
  void ExitRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateTray();
  void DrawHands(int hour, int minute);
  void WritePositionNow();
  void WriteVisibleNow(bool visible);
  void PopupMenuAtCursor();

  TClockDeps Deps;
  TSettings Kept;  // as the controls would hold them; read while the dialog is not built
  bool PendingVisible = true;  // Position.Visible as loaded, applied after the first show
};
