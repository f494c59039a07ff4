#include "window_helpers.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// The connection belongs to Qt: callers may send requests on it but must not close it.
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

uint32_t X11Atom(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

namespace {

// A geometry reply also names the root of the window's screen, which matters where a display has
// several screens. XCB_WINDOW_NONE means the request failed, for instance because the window is
// gone.
xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
  auto reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!reply) return XCB_WINDOW_NONE;
  const xcb_window_t root = reply->root;
  free(reply);
  return root;
}

// _NET_WM_STATE change for a mapped window goes to the window manager (EWMH).
void SendNetWmState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state1, xcb_atom_t state2,
                    bool add = true) {
  const xcb_window_t root = RootOf(c, window);
  if (root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = X11Atom(c, "_NET_WM_STATE");
  ev.data.data32[0] = add ? 1 : 0;  // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
  ev.data.data32[1] = state1;
  ev.data.data32[2] = state2;
  ev.data.data32[3] = 1;  // source: a normal application
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
}

// An unmapped window carries its initial state in the property itself; keep what is there.
void AddStateProperty(xcb_connection_t* c, xcb_window_t window,
                      const std::vector<xcb_atom_t>& add) {
  const xcb_atom_t netWmState = X11Atom(c, "_NET_WM_STATE");
  std::vector<xcb_atom_t> states;
  auto reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (reply) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    states.assign(atoms, atoms + count);
    free(reply);
  }
  for (xcb_atom_t a : add) {
    if (a != XCB_ATOM_NONE && std::find(states.begin(), states.end(), a) == states.end())
      states.push_back(a);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
}

bool IsMapped(xcb_connection_t* c, xcb_window_t window) {
  auto reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!reply) return false;
  // A window that is mapped under an unmapped parent counts as mapped too.
  const bool mapped = reply->map_state != XCB_MAP_STATE_UNMAPPED;
  free(reply);
  return mapped;
}

void AddStates(QWidget* window, const char* name1, const char* name2) {
  xcb_connection_t* c = X11Connection();
  if (!c || !window) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t a1 = X11Atom(c, name1);
  const xcb_atom_t a2 = name2 ? X11Atom(c, name2) : xcb_atom_t{XCB_ATOM_NONE};
  if (IsMapped(c, id))
    SendNetWmState(c, id, a1, a2);
  else
    AddStateProperty(c, id, {a1, a2});
  xcb_flush(c);
}

void RemoveStateProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t remove) {
  const xcb_atom_t netWmState = X11Atom(c, "_NET_WM_STATE");
  auto reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (!reply) return;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  std::vector<xcb_atom_t> states(atoms, atoms + xcb_get_property_value_length(reply) / 4);
  free(reply);
  states.erase(std::remove(states.begin(), states.end(), remove), states.end());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
}

}  // namespace

// True means the request was sent; the server's answer isn't awaited.
bool SetDeviceShape(QWidget* window, const QImage& mask) {
  xcb_connection_t* c = X11Connection();
  if (!c || !window || mask.isNull()) return false;
  // This reply is owned by xcb's cache and must not be freed, unlike the others here.
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
  if (!shape || !shape->present) return false;
  // One rectangle per run of pixels that show, row by row.
  const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
  const QRgb seeThrough = qRgb(255, 255, 255);
  std::vector<xcb_rectangle_t> runs;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // The header has no step because both branches move x on themselves.
    for (int x = 0; x < rgb.width();) {
      if ((row[x] & 0xffffff) == (seeThrough & 0xffffff)) {
        ++x;
        continue;
      }
      // With pixels 3 to 6 coloured, from is 3 and x stops at 7, giving a rectangle 4 wide and 1
      // high.
      const int from = x;
      while (x < rgb.width() && (row[x] & 0xffffff) != (seeThrough & 0xffffff)) ++x;
      runs.push_back({static_cast<int16_t>(from), static_cast<int16_t>(y),
                      static_cast<uint16_t>(x - from), 1});
    }
  }
  const auto id = static_cast<xcb_window_t>(window->winId());
  // The YX_BANDED promise holds because the loops go down the rows and left to right, with all
  // heights 1. An all-white mask sends no rectangles and leaves the window with an empty shape.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, id,
                       0, 0, static_cast<uint32_t>(runs.size()), runs.data());
  xcb_flush(c);
  return true;
}

void SetSkipTaskbar(QWidget* window) {
  AddStates(window, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
}

void ClearTopmost(QWidget* window) {
  xcb_connection_t* c = X11Connection();
  if (!c || !window) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t above = X11Atom(c, "_NET_WM_STATE_ABOVE");
  if (IsMapped(c, id))
    SendNetWmState(c, id, above, XCB_ATOM_NONE, false);
  else
    RemoveStateProperty(c, id, above);
  xcb_flush(c);
}

void SetTopmost(QWidget* window) {
  if (!window) return;
  AddStates(window, "_NET_WM_STATE_ABOVE", nullptr);
  // Without a window manager nobody keeps the stacking order; raise it ourselves.
  if (window->isVisible()) window->raise();
}
