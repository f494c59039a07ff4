// What the user does to the widget: dragging, the menu, the tray icon, hiding and exit.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "aclock.h"
#include "alert.h"
#include "clock_face.h"
#include "message_box.h"
#include "settings_store.h"
#include "window_helpers.h"

namespace {

// Sees every dialog of the program show and hide, however it was made (the configuration
// dialog, a message box, a file dialog).
class TDialogWatch : public QObject {
 public:
  TDialogWatch(TF_AClock* clock, void (TF_AClock::*changed)())
      : QObject(clock), Clock(clock), Changed(changed) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && qobject_cast<QDialog*>(watched))
      (Clock->*Changed)();
    return false;
  }

 private:
  TF_AClock* Clock;
  void (TF_AClock::*Changed)();
};

}  // namespace

void TF_AClock::WatchDialogs() {
  qApp->installEventFilter(new TDialogWatch(this, &TF_AClock::DialogsChanged));
}

bool TF_AClock::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(watched, event);
  // While the configuration dialog shows, the widget takes no mouse input, as under a modal
  // dialog; the tray icon's menu stays reachable.
  if (Deps.DialogShowing && Deps.DialogShowing()) return true;
  auto* sender = static_cast<QWidget*>(watched);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (sender == MenuArea) {
    // The tab reacts to the release only; its press is taken so the release comes back here.
    if (type == QEvent::MouseButtonRelease) MenuAreaMouseUp();
    return true;
  }
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      UpImageMouseDown(sender, mouse->position().toPoint());
      break;
    case QEvent::MouseMove:
      UpImageMouseMove(mouse->buttons());
      break;
    default:
      // A drag that began on a label ends here too, and its place is kept like one that
      // began on the face.
      UpImageMouseUp();
      break;
  }
  return true;
}

void TF_AClock::UpImageMouseDown(QWidget* sender, QPoint pos) {
  Alert.Silence();
  const QPoint inWidget = mapFromGlobal(sender->mapToGlobal(pos));
  DragX = inWidget.x();
  DragY = inWidget.y();
}

void TF_AClock::UpImageMouseMove(Qt::MouseButtons buttons) {
  if (!(buttons & Qt::LeftButton)) return;
  const QPoint cursor = QCursor::pos();
  move(cursor.x() - DragX, cursor.y() - DragY);
}

void TF_AClock::UpImageMouseUp() {
  std::string reason;
  if (!Store.SavePosition(x(), y(), &reason)) ShowUnableToWrite(Store.Path(), reason);
}

void TF_AClock::PopupMenuAtCursor() {
  MainPopup->popup(QCursor::pos());
}

void TF_AClock::MenuAreaMouseUp() {
  if (Alert.Silence()) return;
  PopupMenuAtCursor();
}

void TF_AClock::TrayIconMouseUp(std::optional<QPoint> at) {
  if (Alert.Silence()) return;
  activateWindow();
  if (at)
    MainPopup->popup(*at);
  else
    PopupMenuAtCursor();
}

void TF_AClock::mConfigureClick() {
  emit ConfigureClicked();
}

void TF_AClock::mEnableOSDClick() {
  // The action checks itself on the click; the face says what it is.
  const bool on = !Face.Face().OsdEnabled;
  Store.Set(&TSettings::OsdEnable, on);
  Face.SetOsdEnabled(on, Store.Settings());
  Face.RequestTick();
  std::string reason;
  if (!Store.Save(&reason)) ShowUnableToWrite(Store.Path(), reason);
}

void TF_AClock::mHideShowClick() {
  HideWhenTrayComes = false;  // the user's own choice from now on
  if (isVisible()) {
    mHideShow->setText(tr("Restore clock"));
    hide();
  } else {
    mHideShow->setText(tr("Hide clock"));
    show();
    raise();
  }
  WriteVisibleNow(isVisible());
}

void TF_AClock::mExitClick() {
  QString text = tr("Do you really want to close Dawnrook?");
  // A countdown that runs is not ended without a word.
  const std::vector<std::string> running =
      Deps.RunningCountdowns ? Deps.RunningCountdowns() : std::vector<std::string>();
  if (!running.empty()) {
    QStringList names;
    for (const std::string& name : running) names << QString::fromStdString(name);
    text += "\n\n" + (Store.Settings().KeepCountdowns
                          ? tr("Still running: %1. It goes on at the next start.")
                          : tr("Still running: %1. It stops when Dawnrook closes."))
                         .arg(names.join(QCoreApplication::translate(
                             "Alert", ", ", "between the items of a list")));
  }
  if (MessageBox(this, text, tr("Close"), MB_YESNO | MB_ICONQUESTION) == IDYES)
    emit ExitConfirmed();
}

void TF_AClock::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TF_AClock::ShowClock() {
  // As "Restore clock" when hidden; brought to the front either way.
  if (!isVisible()) mHideShowClick();
  raise();
  activateWindow();
}

void TF_AClock::FormClose() {
  HideWhenTrayComes = false;
  Alert.StopAlert();
  mHideShow->setText(tr("Restore clock"));
  hide();
  WriteVisibleNow(false);
}

void TF_AClock::AppEventsDeactivate() {
  if (!isVisible()) return;
  Topmost = true;
  // Back above everything once the dialog has closed, not over it now.
  if (!UnderDialog) SetTopmost(this);
}

void TF_AClock::DialogsChanged() {
  bool open = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    open = open || (w != this && w->isVisible() && qobject_cast<QDialog*>(w));
  if (open == UnderDialog) return;
  UnderDialog = open;
  if (open) {
    if (Topmost) ClearTopmost(this);
    lower();
  } else if (Topmost) {
    SetTopmost(this);
  } else if (isVisible()) {
    raise();
  }
}

void TF_AClock::ShowWriteFailed(const QString& path, const QString& reason) {
  ShowUnableToWriteLater(path.toStdString(), reason.toStdString());
}

void TF_AClock::WriteVisibleNow(bool visible) {
  std::string reason;
  if (!Store.SaveVisible(visible, &reason)) ShowUnableToWrite(Store.Path(), reason);
}
