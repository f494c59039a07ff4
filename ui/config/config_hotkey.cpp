// The hot-key field: it shows the alarm-off combination and captures a new one from the
// keys pressed in it. Nothing typed ever becomes its text.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

#include "alert.h"
#include "config_options.h"
#include "gen_func.h"
#include "settings_store.h"
#include "shown_texts.h"
#include "tf_config.h"
#include "vk_keys.h"

namespace {

// The dialog regaining the activation, or a pop-up closing, gives the focus back to the
// control that already had it: the field is not entered again then, and not left before.
bool FocusStaysInDialog(const QFocusEvent* event) {
  return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

bool HasModifier(const THotKeyRec& rec) {
  return rec.Ctrl || rec.Alt || rec.Shift || rec.Win;
}

// Modifiers held without a key are a combination on its way, never the hot key itself: the
// store takes a complete combination or none at all. (Alt+F4 pressed in the field would
// otherwise leave Alt alone as the hot key when the window closes.)
bool Complete(const THotKeyRec& rec) {
  return rec.Key != 0 || !HasModifier(rec);
}

}  // namespace

// Modifiers still held when the focus leaves are released elsewhere, so their releases never
// come: the unfinished combination is dropped and the field shows the hot key it had. A
// stale modifier would otherwise join the next key pressed here.
void TF_Config::DropUnfinishedHotKey() {
  if (Complete(EditedHotKey)) return;
  EditedHotKey = DecodeHotKey(Store.Settings().HotKey);
  Edit1->setText(ShownHotKeyText(HotKeyText(EditedHotKey)));
}

void TF_Config::SetupHotKeyField() {
  Edit1->setReadOnly(true);  // no paste, no drop, no input method: only the captured text
  Edit1->setContextMenuPolicy(Qt::NoContextMenu);
  Edit1->setDragEnabled(false);
  Edit1->setAcceptDrops(false);
}

void TF_Config::ShowDesktopHotKey(const QString& text) {
  if (!DesktopHotKeyLabel) {
    // The General page has no free place (its controls keep the form's places): a row of
    // the Options page, and the hot-key field's tooltip. Near the top, where the page opens:
    // its rows scroll.
    DesktopHotKeyLabel = new QLabel(OptionsPage);
    DesktopHotKeyLabel->setObjectName(QStringLiteral("DesktopHotKeyLabel"));
    DesktopHotKeyLabel->setTextFormat(Qt::PlainText);
    DesktopHotKeyLabel->setWordWrap(true);
    OptionsPage->InsertRow(1, DesktopHotKeyLabel);
  }
  DesktopHotKeyLabel->setText(text);
  DesktopHotKeyLabel->setVisible(!text.isEmpty());
  Edit1->setToolTip(text);
}

void TF_Config::Edit1Enter() {
  Parts.Alert.ReleaseAlertHotKey();
}

void TF_Config::Edit1Exit() {}

bool TF_Config::HandleHotKeyEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      if (!FocusStaysInDialog(static_cast<QFocusEvent*>(event))) Edit1Enter();
      return false;
    case QEvent::FocusOut:
      DropUnfinishedHotKey();
      if (!FocusStaysInDialog(static_cast<QFocusEvent*>(event))) Edit1Exit();
      return false;
    case QEvent::ShortcutOverride:
      // Alt combinations and the like belong to the field, not to shortcuts.
      event->accept();
      return true;
    case QEvent::InputMethod:
      return true;  // composed text is typing too; read-only alone lets a commit through
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
      // A held key repeats its press; only the first press is a key stroke.
      if (key->isAutoRepeat()) return true;
      const uint16_t vk = VkFromKeyEvent(*key);
      if (vk == 0) return true;  // a key without a code (media keys) leaves the field alone
      const std::string text = event->type() == QEvent::KeyPress ? HotKeyKeyDown(vk, EditedHotKey)
                                                                 : HotKeyKeyUp(vk, EditedHotKey);
      Edit1->setText(ShownHotKeyText(text));
      if (Complete(EditedHotKey)) WriteHotKey();
      return true;
    }
    default:
      return false;
  }
}
