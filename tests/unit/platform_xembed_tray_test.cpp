// The XEmbed tray's owner followed on a real X server, with and without XFixes: a tray
// manager on a second connection takes the selection and announces itself as the system
// tray protocol says, then goes away by destroying its window or by closing its connection.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../support/xvfb_fixture.h"
#include "xembed_tray_watcher.h"

namespace {

using testsupport::Pump;
using testsupport::WaitFor;

// A tray manager of another program: owns _NET_SYSTEM_TRAY_S0 with a window of its own.
class TTrayManager {
 public:
  explicit TTrayManager(const std::string& display)
      : Connection(xcb_connect(display.c_str(), nullptr)) {
    Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
    Selection = Atom("_NET_SYSTEM_TRAY_S0");
  }
  ~TTrayManager() { Disconnect(); }
  TTrayManager(const TTrayManager&) = delete;
  TTrayManager& operator=(const TTrayManager&) = delete;

  // Takes the selection and says so to the root window's listeners (MANAGER).
  void Take() {
    Window = xcb_generate_id(Connection);
    xcb_create_window(Connection, XCB_COPY_FROM_PARENT, Window, Root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(Connection, Window, Selection, XCB_CURRENT_TIME);
    xcb_client_message_event_t manager{};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = Root;
    manager.type = Atom("MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = Selection;
    manager.data.data32[2] = Window;
    xcb_send_event(Connection, 0, Root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&manager));
    Sync();
  }
  void DestroyWindow() {
    xcb_destroy_window(Connection, Window);
    Sync();
  }
  void Disconnect() {
    if (!Connection) return;
    xcb_disconnect(Connection);
    Connection = nullptr;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, static_cast<uint16_t>(strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
  }
  // Waits until the server has done what was sent.
  void Sync() {
    free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
  }

  xcb_connection_t* Connection;
  xcb_window_t Root = XCB_WINDOW_NONE;
  xcb_window_t Window = XCB_WINDOW_NONE;
  xcb_atom_t Selection = XCB_ATOM_NONE;
};

enum class TLeave { DestroyWindow, Disconnect };

struct TCase {
  const char* Name;
  std::vector<std::string> ServerArgs;
  TLeave Leave;
};

class XEmbedTrayWatcherTest : public ::testing::TestWithParam<TCase> {};

TEST_P(XEmbedTrayWatcherTest, FollowsAManagerThatComesAndGoes) {
  testsupport::TX11Application x11(GetParam().ServerArgs);
  if (!x11.Running()) GTEST_SKIP() << "no Xvfb, or Qt does not run on it";

  TTrayManager early(x11.Display());
  early.Take();
  TXEmbedTrayWatcher watcher;
  EXPECT_TRUE(watcher.Owned()) << "a tray that is there at the start";
  int changes = 0;
  QObject::connect(&watcher, &TXEmbedTrayWatcher::Changed, [&changes] { ++changes; });

  const auto leave = [](TTrayManager& manager) {
    if (GetParam().Leave == TLeave::DestroyWindow)
      manager.DestroyWindow();
    else
      manager.Disconnect();
  };
  leave(early);
  EXPECT_TRUE(WaitFor([&] { return !watcher.Owned(); })) << "the manager went away";
  EXPECT_EQ(changes, 1);

  TTrayManager later(x11.Display());
  later.Take();
  EXPECT_TRUE(WaitFor([&] { return watcher.Owned(); })) << "a manager that comes later";
  EXPECT_EQ(changes, 2);

  // A second manager that takes over: still a tray, and nothing to tell.
  TTrayManager replacement(x11.Display());
  replacement.Take();
  leave(later);
  Pump(300);
  EXPECT_TRUE(watcher.Owned());
  leave(replacement);
  EXPECT_TRUE(WaitFor([&] { return !watcher.Owned(); })) << "the replacement went away";
  EXPECT_EQ(changes, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, XEmbedTrayWatcherTest,
    ::testing::Values(
        TCase{"XFixesWindowDestroyed", {}, TLeave::DestroyWindow},
        TCase{"XFixesClientClosed", {}, TLeave::Disconnect},
        // Xvfb without XFixes aborts when a client closes its connection
        // (a fault of its own), so there only the window goes.
        TCase{"NoXFixesWindowDestroyed", {"-extension", "XFIXES"}, TLeave::DestroyWindow}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

TEST(XEmbedTrayWatcherOffX11, NeverReportsATray) {
  // The test program's own platform is offscreen: no X connection to follow.
  int argc = 1;
  char name[] = "offscreen";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  TXEmbedTrayWatcher watcher;
  EXPECT_FALSE(watcher.Owned());
}

}  // namespace
