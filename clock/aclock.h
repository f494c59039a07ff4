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
#include <string>
#include <vector>

#include "clock_logic.h"
#include "gen_func.h"
#include "local_time.h"

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class TF_Config;
class THotKeyPlatform;
class TSoundOutput;
class TTBeep;

// What the widget needs from the world; tests hand in fakes.
struct TClockDeps {
  TSoundOutput* Sound = nullptr;
  THotKeyPlatform* HotKeys = nullptr;
  TLocalTimeSource LocalTime;  // empty: the system clock
  std::string ExePath;         // full path of the running executable
  // Whether a tray host is there; the widget stays reachable without one.
  bool TrayAvailable = true;
  // Asked at every tick: a host that goes away while the widget is hidden shows it again.
  // Empty: the host is taken to stay.
  std::function<bool()> TrayPresent;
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

class TF_AClock : public QWidget {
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

  TF_Config* F_Config = nullptr;

  TSoundOutput* Sound() const { return Deps.Sound; }
  THotKeyPlatform* HotKeys() const { return Deps.HotKeys; }
  std::string ConfigPath() const;
  TSystemTime ReadLocalTime() const;

  // Form and start-up.
  void FormCreate();
  void LoadSettings();
  void CopyDisplayFlags();
  void SetTrayIconIndex(int index);

  // The tick and the scheduling of signals and alarms.
  void ClkTimerTimer();
  void ScheduleTick(const TSystemTime& now, bool newMinute);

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

  // The alert.
  void StartAlert();
  void StopAlert();
  void ReleaseAlertHotKey();
  void Timer1Timer();
  void WMHotKey(int id);

  // The melody scheduler.
  void BuildMelody(int index);
  void StartMelody(int index, bool once);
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
  bool PendingVisible = true;  // Position.Visible as loaded, applied after the first show
};
