// Whether an XEmbed system tray (the _NET_SYSTEM_TRAY_S<n> selection of the default screen)
// has an owner, followed by what the X server tells without asking it again: the selection's
// owner changes (XFixes), or where the server lacks XFixes, the manager's MANAGER message on
// the root window and the destruction of its window. The owner is asked once, at the start;
// after that answering costs nothing, so the tick may ask as often as it likes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

struct xcb_connection_t;

class TXEmbedTrayWatcher : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // Follows the tray of the program's X connection; off X11 it never reports an owner.
  explicit TXEmbedTrayWatcher(QObject* parent = nullptr);
  ~TXEmbedTrayWatcher() override;

  bool Owned() const { return Owner != 0; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  // Owned() changed.
  void Changed();

 private:
  void SetOwner(uint32_t owner);
  // Listens for the destruction of the manager's window; false when it is gone already.
  bool WatchOwnerWindow(uint32_t owner);

  xcb_connection_t* Connection = nullptr;
  uint32_t Root = 0;
  uint32_t Selection = 0;
  uint32_t ManagerAtom = 0;
  uint8_t XFixesEvent = 0;  // the first event number of XFixes; 0 without it
  uint32_t Owner = 0;
};
