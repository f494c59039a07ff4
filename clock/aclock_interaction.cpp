// What the user does to the widget: dragging, the menu, the tray icon, hiding and exit.
#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "aclock.h"
#include "message_box.h"
#include "settings.h"
#include "tf_config.h"
#include "window_helpers.h"

bool TF_AClock::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(watched, event);
  // While the configuration dialog shows, the widget takes no mouse input, as under a modal
  // dialog; the tray icon's menu stays reachable.
  if (F_Config && F_Config->isVisible()) return true;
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
      UpImageMouseDown(sender, mouse->button(), mouse->position().toPoint());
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

void TF_AClock::UpImageMouseDown(QWidget* sender, Qt::MouseButton, QPoint pos) {
  if (Alerting) StopAlert();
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
  WritePositionNow();
}

void TF_AClock::PopupMenuAtCursor() {
  MainPopup->popup(QCursor::pos());
}

void TF_AClock::MenuAreaMouseUp() {
  if (Alerting) {
    StopAlert();
    return;
  }
  PopupMenuAtCursor();
}

void TF_AClock::TrayIconMouseUp() {
  if (Alerting) {
    StopAlert();
    return;
  }
  activateWindow();
  PopupMenuAtCursor();
}

void TF_AClock::mConfigureClick() {
  Config()->ShowModalOrRaise();
}

void TF_AClock::mEnableOSDClick() {
  mEnableOSD->setChecked(!mEnableOSD->isChecked());
  if (F_Config)
    F_Config->CheckBox1->setChecked(mEnableOSD->isChecked());
  else
    Kept.OsdEnable = mEnableOSD->isChecked();
  CopyDisplayFlags(CurrentSettings());
  SaveSettings();
  ClkTimer->setInterval(1);
}

void TF_AClock::mHideShowClick() {
  if (isVisible()) {
    mHideShow->setText(QStringLiteral("Restore clock"));
    hide();
  } else {
    mHideShow->setText(QStringLiteral("Hide clock"));
    show();
    raise();
  }
  WriteVisibleNow(isVisible());
}

void TF_AClock::mExitClick() {
  if (MessageBox(this, QStringLiteral("Do you really want to close Dawnrook?"),
                 QStringLiteral("Close"), MB_YESNO | MB_ICONQUESTION) == IDYES)
    emit ExitRequested();
}

void TF_AClock::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TF_AClock::FormClose() {
  StopAlert();
  mHideShow->setText(QStringLiteral("Restore clock"));
  hide();
  WriteVisibleNow(false);
}

void TF_AClock::AppEventsDeactivate() {
  if (isVisible()) SetTopmost(this);
}

void TF_AClock::WritePositionNow() {
  if (!WritePosition(WritableConfigPath(), x(), y(), nullptr)) ShowUnableToWrite(ConfigPath());
}

void TF_AClock::WriteVisibleNow(bool visible) {
  if (!WriteVisible(WritableConfigPath(), visible, nullptr)) ShowUnableToWrite(ConfigPath());
}
