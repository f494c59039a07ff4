#include "xembed_tray_watcher.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

#include "window_helpers.h"

namespace {

// The default screen is the one DISPLAY names (":0.1" is screen 1), as for Qt's tray.
int DefaultScreen() {
  const QByteArray display = qgetenv("DISPLAY");
  const int dot = display.lastIndexOf('.');
  const int colon = display.lastIndexOf(':');
  return dot > colon ? display.mid(dot + 1).toInt() : 0;
}

xcb_window_t RootOfScreen(xcb_connection_t* c, int screen) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
    if (i == screen) return it.data->root;
  }
  return XCB_WINDOW_NONE;
}

}  // namespace

TXEmbedTrayWatcher::TXEmbedTrayWatcher(QObject* parent) : QObject(parent) {
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  const int screen = DefaultScreen();
  Root = RootOfScreen(c, screen);
  const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
  Selection = X11Atom(c, name.constData());
  ManagerAtom = X11Atom(c, "MANAGER");
  if (Root == XCB_WINDOW_NONE || Selection == XCB_ATOM_NONE) return;
  Connection = c;

  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
  if (xfixes && xfixes->present) {
    // The extension wants its version asked before its first request.
    auto* version = xcb_xfixes_query_version_reply(
        c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr);
    if (version) {
      free(version);
      XFixesEvent = xfixes->first_event;
      xcb_xfixes_select_selection_input(
          c, Root, Selection,
          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    }
  }
  if (!XFixesEvent) {
    // A new manager says so on the root window (to its structure listeners). Qt's own mask
    // on the root window is kept.
    auto* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, Root), nullptr);
    const uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    free(attributes);
    xcb_change_window_attributes(c, Root, XCB_CW_EVENT_MASK, &mask);
  }
  QCoreApplication::instance()->installNativeEventFilter(this);

  // Asked after the events are chosen, so that no change falls in between.
  auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, Selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
  free(reply);
  Owner = XFixesEvent || WatchOwnerWindow(owner) ? owner : xcb_window_t{XCB_WINDOW_NONE};
  xcb_flush(c);
}

TXEmbedTrayWatcher::~TXEmbedTrayWatcher() {
  if (Connection && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TXEmbedTrayWatcher::WatchOwnerWindow(uint32_t owner) {
  if (owner == XCB_WINDOW_NONE) return false;
  // Asked once per new manager, never on a timer: a window already gone fails here, and then
  // no destruction would ever be told.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_generic_error_t* error = xcb_request_check(
      Connection,
      xcb_change_window_attributes_checked(Connection, owner, XCB_CW_EVENT_MASK, &mask));
  free(error);
  return error == nullptr;
}

void TXEmbedTrayWatcher::SetOwner(uint32_t owner) {
  const bool was = Owned();
  Owner = owner;
  if (Owned() != was) emit Changed();
}

bool TXEmbedTrayWatcher::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
  if (!Connection || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & 0x7f;  // a sent event has the top bit set
  if (XFixesEvent && type == XFixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != Selection) return false;
    SetOwner(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
                 ? notify->owner
                 : xcb_window_t{XCB_WINDOW_NONE});
  } else if (!XFixesEvent && type == XCB_CLIENT_MESSAGE) {
    const auto* manager = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (manager->type != ManagerAtom || manager->format != 32 ||
        manager->data.data32[1] != Selection)
      return false;
    const xcb_window_t owner = manager->data.data32[2];
    if (WatchOwnerWindow(owner)) SetOwner(owner);
  } else if (!XFixesEvent && type == XCB_DESTROY_NOTIFY) {
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    if (destroyed->window == Owner) SetOwner(XCB_WINDOW_NONE);
  }
  return false;  // Qt's own tray follows the same events
}
