// The clock widget: a borderless, colour-keyed window with the face, the hands, the labels
// and the tray icon. A view of the engine's face and alert: it paints what they show and hands
// what the user does (a press on the face, a drag, the menu tab, the tray icon, the menu) to
// them and the settings store; Configure and Exit go to whoever wired it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class TAlert;
class TClockFace;
class TStatusNotifierItem;
class TSettingsStore;

// What the widget needs beside the parts it shows and the store.
struct TClockViewDeps {
  // Whether a tray host is known to be there at start. Without one the tray icon is made
  // once TrayPresent says a host has come, and until then the widget stays shown (stored
  // hidden or not), so the program stays reachable.
  bool TrayAvailable = true;
  // Asked at every tick while the widget is hidden or has no tray icon, and on
  // TrayHostChanged: a host that goes away while the widget is hidden shows it again. Must
  // answer at once (a cached answer, never a wait on the bus). Empty: the host is taken to
  // stay.
  std::function<bool()> TrayPresent;
  // Whether the tray host is a StatusNotifierItem host (a panel on the session bus): the icon
  // is then an item of our own there, with its menu exported; else Qt's icon (XEmbed).
  // Empty: never.
  std::function<bool()> StatusNotifierHost;
  // Whether the configuration dialog shows: meanwhile the widget takes no mouse input, as
  // under a modal dialog. Empty: never.
  std::function<bool()> DialogShowing;
  // The names of the countdowns that run ("Timer 1"), which the Exit confirmation names.
  // Empty: none.
  std::function<std::vector<std::string>()> RunningCountdowns;
};

// The hand layer: an 85x77 picture, transparent but for the smooth hands, held at the
// screen's device pixel ratio.
class THandLayer : public QWidget {
 public:
  THandLayer(QWidget* parent, qreal dpr);
  const QImage& Picture() const { return Image; }
  void DrawHands(int hour, int minute);
  // Draws from now on for another device pixel ratio (the next DrawHands shows it).
  void SetDpr(qreal dpr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage Image;
  QPixmap Shown;
};

class TF_AClock : public QWidget {
  Q_OBJECT

 public:
  TF_AClock(TClockFace& face, TAlert& alert, TSettingsStore& store, TClockViewDeps deps,
            QWidget* parent = nullptr);
  ~TF_AClock() override;

  // The tray icon's picture now (0..3 while an alert rings, 4 at rest) and its tooltip.
  int TrayIconIndex() const { return TrayIndex; }
  QString TrayToolTip() const;
  // The menu, as the tray icon and the menu tab pop it up.
  QMenu* Menu() const { return MainPopup; }
  // Whether the tray icon has been made (a tray host was there).
  bool HasTrayIcon() const { return TrayIcon != nullptr || Item != nullptr; }

  // A tray host came or went (the desktop layer's watcher says so): as at a tick.
  void TrayHostChanged();
  // The Show command: shown as "Restore clock" does, and brought to the front.
  void ShowClock();
  // The engine could not write config.cfg: said in a box that nobody waits for, so the clock
  // and its alarms go on while it is open.
  void ShowWriteFailed(const QString& path, const QString& reason);

  // The form's controls, by the names the layout gives them; the tray icon once a host was
  // there.
  QLabel* Background = nullptr;
  THandLayer* UpImage = nullptr;
  QWidget* MenuArea = nullptr;
  QLabel* TimeLabel = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* DateLabel = nullptr;
  QLabel* DayLabel = nullptr;
  QLabel* Label1 = nullptr;
  QVector<QPixmap> ImageList1;
  QMenu* MainPopup = nullptr;
  QAction* mConfigure = nullptr;
  QAction* mEnableOSD = nullptr;
  QAction* N2 = nullptr;
  QAction* mHideShow = nullptr;
  QAction* N1 = nullptr;
  QAction* mExit = nullptr;
  QSystemTrayIcon* TrayIcon = nullptr;
  TStatusNotifierItem* Item = nullptr;
  QVector<QIcon> TrayImages;

 signals:
  // The menu's Configure, and Exit once confirmed.
  void ConfigureClicked();
  void ExitConfirmed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void SetupAccessibility();
  void NameForTime();
  void CreateTray();
  void FormCreate();
  void PlaceFromSettings();
  void ShowFace();
  void ShowTray();
  void CheckTrayHost();
  // The face, the quarter pictures and the window's outline for the screen's pixel ratio.
  void DrawPictures();
  void ApplyShape();

  // What the user does.
  void UpImageMouseDown(QWidget* sender, QPoint pos);
  void UpImageMouseMove(Qt::MouseButtons buttons);
  void UpImageMouseUp();
  void MenuAreaMouseUp();
  // at: where the tray was clicked, when the tray says so.
  void TrayIconMouseUp(std::optional<QPoint> at = std::nullopt);
  void mConfigureClick();
  void mEnableOSDClick();
  void mHideShowClick();
  void mExitClick();
  void FormClose();
  void AppEventsDeactivate();
  // A dialog of the program (the configuration dialog, a message box) opened or closed: while
  // one shows the clock leaves the topmost band and lies below it, so that it covers no
  // dialog of its own.
  void DialogsChanged();
  void WatchDialogs();
  void PopupMenuAtCursor();
  void SetTrayIcon(const QIcon& icon);
  void WriteVisibleNow(bool visible);

  TClockFace& Face;
  TAlert& Alert;
  TSettingsStore& Store;
  TClockViewDeps Deps;

  int32_t DragX = 0;
  int32_t DragY = 0;
  int ShownQuarter = -1;
  int DrawnHour = -1;
  int DrawnMinute = -1;
  int ShownTranslucency = -1;
  int TrayIndex = 4;
  // The stored hidden state waits for a tray icon; the user's own show or hide ends that.
  bool HideWhenTrayComes = false;
  bool Topmost = false;      // put into the topmost band (at a deactivation)
  bool UnderDialog = false;  // out of it while a dialog of the program shows
  qreal PictureDpr = 1.0;
  QImage FacePicture;  // at PictureDpr, white where see-through
};
