// Hot keys on a real X server: the program's own Xvfb, keys typed with xdotool (XTest), and a
// second X client where another program is needed.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../support/xvfb_fixture.h"
#include "gen_func.h"
#include "hotkey_x11.h"
#include "vk_keys.h"
#include "window_helpers.h"

namespace {

using testsupport::Pump;
using testsupport::WaitFor;
using testsupport::XdotoolKey;

constexpr int AtomId = 0xC000;
constexpr uint16_t CtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr uint16_t NumLockBit = XCB_MOD_MASK_2;  // where Xvfb's keymap puts NumLock

// A window of the test that has the keyboard focus and records what reaches it.
class TKeyWindow : public QWidget {
 public:
  struct TPress {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    uint16_t Vk;
  };
  std::vector<TPress> Presses;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    Presses.push_back({event->key(), event->modifiers(), VkFromKeyEvent(*event)});
  }
};

// Another client on the same server, to hold grabs as another program would.
class TOtherClient {
 public:
  explicit TOtherClient(const std::string& display)
      : Connection(xcb_connect(display.c_str(), nullptr)) {
    Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
  }
  ~TOtherClient() { xcb_disconnect(Connection); }
  bool Ok() const { return xcb_connection_has_error(Connection) == 0; }

  xcb_keycode_t Keycode(xcb_keysym_t keysym) {
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(Connection), &xcb_key_symbols_free);
    std::unique_ptr<xcb_keycode_t, decltype(&free)> codes(
        xcb_key_symbols_get_keycode(symbols.get(), keysym), &free);
    return codes ? codes.get()[0] : 0;
  }
  // True when the server let this client have the combination.
  bool Grab(xcb_keycode_t keycode, uint16_t modifiers) {
    auto cookie = xcb_grab_key_checked(Connection, 0, Root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                       XCB_GRAB_MODE_ASYNC);
    std::unique_ptr<xcb_generic_error_t, decltype(&free)> error(
        xcb_request_check(Connection, cookie), &free);
    return !error;
  }
  void Ungrab(xcb_keycode_t keycode, uint16_t modifiers) {
    xcb_ungrab_key(Connection, keycode, Root, modifiers);
    Sync();
  }
  uint16_t ModifierState() {
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> reply(
        xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Root), nullptr), &free);
    return reply ? reply->mask : 0;
  }
  std::vector<xcb_keysym_t> Keysyms(xcb_keycode_t keycode) {
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> reply(
        xcb_get_keyboard_mapping_reply(Connection, xcb_get_keyboard_mapping(Connection, keycode, 1),
                                       nullptr),
        &free);
    if (!reply) return {};
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    return {keysyms, keysyms + reply->keysyms_per_keycode};
  }
  void SetKeysyms(xcb_keycode_t keycode, const std::vector<xcb_keysym_t>& keysyms) {
    xcb_change_keyboard_mapping(Connection, 1, keycode, static_cast<uint8_t>(keysyms.size()),
                                keysyms.data());
    Sync();
  }
  void Sync() {
    free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
  }

 private:
  xcb_connection_t* Connection;
  xcb_window_t Root = 0;
};

class HotKeyX11 : public testing::Test {
 protected:
  static void SetUpTestSuite() { Server = new testsupport::TX11Application; }
  static void TearDownTestSuite() {
    delete Server;
    Server = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(Server->Running()) << "Xvfb did not start";
    ASSERT_NE(X11Connection(), nullptr);
    Other = std::make_unique<TOtherClient>(Server->Display());
    ASSERT_TRUE(Other->Ok());
    SetNumLock(false);
    Platform = CreateHotKeyPlatform();
    Platform->OnHotKey = [this](int id) { Fired.push_back(id); };
  }
  void TearDown() override {
    Platform.reset();
    SetNumLock(false);
  }

  void SetNumLock(bool on) {
    if (((Other->ModifierState() & NumLockBit) != 0) != on) XdotoolKey("Num_Lock");
    ASSERT_EQ((Other->ModifierState() & NumLockBit) != 0, on);
  }

  // Waits until the server has handled every request of the application, so that another
  // client sees its grabs and releases.
  static void SyncApplication() {
    xcb_connection_t* connection = X11Connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  // Types keys and returns the ids delivered for them within waitMs; a check that nothing
  // fires passes a short wait.
  std::vector<int> Press(const std::string& keys, int waitMs = 3000) {
    Fired.clear();
    EXPECT_TRUE(XdotoolKey(keys)) << keys;
    // xdotool has finished, so the server has sent its events before answering this.
    SyncApplication();
    WaitFor([this] { return !Fired.empty(); }, waitMs);
    Pump(50);
    return Fired;
  }

  // Types keys that are not expected to fire; the focused window must get them.
  void PressIntoWindow(TKeyWindow& window, const std::string& keys) {
    window.Presses.clear();
    Fired.clear();
    ASSERT_TRUE(XdotoolKey(keys)) << keys;
    ASSERT_TRUE(WaitFor([&window] { return !window.Presses.empty(); }, 3000)) << keys;
    Pump(50);
  }

  static void Focus(TKeyWindow& window) {
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&window] { return window.isActiveWindow(); }));
  }

  static inline testsupport::TX11Application* Server = nullptr;
  std::unique_ptr<TOtherClient> Other;
  std::unique_ptr<THotKeyPlatform> Platform;
  std::vector<int> Fired;
};

TEST_F(HotKeyX11, RegisteredCombinationFiresWithItsId) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
  // The modifiers must match exactly.
  EXPECT_TRUE(Press("ctrl+x", 300).empty());
  EXPECT_TRUE(Press("ctrl+alt+shift+x", 300).empty());
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
}

TEST_F(HotKeyX11, FiresWhateverTheLockKeys) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  SetNumLock(true);
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
  XdotoolKey("Caps_Lock");
  ASSERT_NE(Other->ModifierState() & XCB_MOD_MASK_LOCK, 0);
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
  SetNumLock(false);
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
  XdotoolKey("Caps_Lock");
}

TEST_F(HotKeyX11, PlainKeyRegistersAndFires) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, 0, 116));
  EXPECT_EQ(Press("F5"), std::vector<int>{AtomId});
  EXPECT_TRUE(Press("shift+F5", 300).empty());
}

TEST_F(HotKeyX11, UnregisteredKeysReachTheFocusedWindowAgain) {
  TKeyWindow window;
  Focus(window);
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
  // The modifier keys themselves are no hot key and reach the window; the X does not.
  EXPECT_TRUE(std::none_of(window.Presses.begin(), window.Presses.end(),
                           [](const TKeyWindow::TPress& p) { return p.Key == Qt::Key_X; }));

  // Keys that are no hot key are left alone while one is registered.
  PressIntoWindow(window, "ctrl+alt+y");
  EXPECT_TRUE(Fired.empty());
  EXPECT_EQ(window.Presses.back().Key, Qt::Key_Y);

  ASSERT_TRUE(Platform->UnregisterHotKey(AtomId));
  EXPECT_FALSE(Platform->UnregisterHotKey(AtomId));
  PressIntoWindow(window, "ctrl+alt+x");
  EXPECT_TRUE(Fired.empty());
  EXPECT_EQ(window.Presses.back().Key, Qt::Key_X);
  EXPECT_EQ(window.Presses.back().Modifiers, Qt::ControlModifier | Qt::AltModifier);
}

TEST_F(HotKeyX11, CombinationOfAnotherClientIsRefusedWithOneWarning) {
  const xcb_keycode_t x = Other->Keycode(XK_x);
  ASSERT_TRUE(Other->Grab(x, CtrlAlt));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
  EXPECT_NE(warning.find("Ctrl + Alt + X"), std::string::npos) << warning;

  // The refusal kept nothing: once the other client lets go, the id is free.
  Other->Ungrab(x, CtrlAlt);
  EXPECT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
}

TEST_F(HotKeyX11, RefusedLockVariantReleasesTheOthers) {
  const xcb_keycode_t x = Other->Keycode(XK_x);
  ASSERT_TRUE(Other->Grab(x, CtrlAlt | NumLockBit));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  testing::internal::GetCapturedStderr();
  SyncApplication();
  // Had the variants granted before the refusal been kept, these would fail.
  EXPECT_TRUE(Other->Grab(x, CtrlAlt));
  EXPECT_TRUE(Other->Grab(x, CtrlAlt | XCB_MOD_MASK_LOCK));
  EXPECT_TRUE(Other->Grab(x, CtrlAlt | XCB_MOD_MASK_LOCK | NumLockBit));
}

TEST_F(HotKeyX11, UnregisterReleasesEveryVariant) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  const xcb_keycode_t x = Other->Keycode(XK_x);
  EXPECT_FALSE(Other->Grab(x, CtrlAlt | XCB_MOD_MASK_LOCK));
  ASSERT_TRUE(Platform->UnregisterHotKey(AtomId));
  SyncApplication();
  const uint16_t capsLock = XCB_MOD_MASK_LOCK;
  for (uint16_t lock : {uint16_t{0}, capsLock, NumLockBit, uint16_t(capsLock | NumLockBit)}) {
    EXPECT_TRUE(Other->Grab(x, static_cast<uint16_t>(CtrlAlt | lock))) << lock;
  }
}

TEST_F(HotKeyX11, DestroyingThePlatformReleasesItsGrabs) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_WIN, 116));
  const xcb_keycode_t f5 = Other->Keycode(XK_F5);
  EXPECT_FALSE(Other->Grab(f5, XCB_MOD_MASK_4));
  Platform.reset();
  SyncApplication();
  EXPECT_TRUE(Other->Grab(f5, XCB_MOD_MASK_4));
  EXPECT_TRUE(Other->Grab(f5, XCB_MOD_MASK_4 | NumLockBit));
}

TEST_F(HotKeyX11, IdOrCombinationInUseIsRefused) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_FALSE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_FALSE(Platform->RegisterHotKey(AtomId, 0, 116));
  EXPECT_FALSE(Platform->RegisterHotKey(AtomId + 1, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_TRUE(Platform->RegisterHotKey(AtomId + 1, 0, 116));
  EXPECT_EQ(Press("ctrl+alt+x"), std::vector<int>{AtomId});
  EXPECT_EQ(Press("F5"), std::vector<int>{AtomId + 1});
}

TEST_F(HotKeyX11, CodeWithoutAKeyIsRegisteredAndNeverFires) {
  EXPECT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL, 7));
  EXPECT_FALSE(Platform->RegisterHotKey(AtomId, MOD_CONTROL, 7));
  EXPECT_TRUE(Platform->UnregisterHotKey(AtomId));
}

TEST_F(HotKeyX11, KeypadKeyFollowsNumLock) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, 0, 96));      // Num 0
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId + 1, 0, 45));  // Ins
  // xdotool picks the key by its first-level keysym: KP_Insert is the keypad 0 key.
  EXPECT_EQ(Press("KP_Insert"), std::vector<int>{AtomId + 1});
  EXPECT_EQ(Press("Insert"), std::vector<int>{AtomId + 1});
  SetNumLock(true);
  EXPECT_EQ(Press("KP_Insert"), std::vector<int>{AtomId});
  EXPECT_EQ(Press("Insert"), std::vector<int>{AtomId + 1});
}

TEST_F(HotKeyX11, F13UsesItsKeyWhenTheKeymapNamesItOtherwise) {
  ASSERT_EQ(Other->Keycode(XK_F13), 0) << "Xvfb's keymap was expected to lack F13";
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_SHIFT, 124));
  // xdotool takes a number for a keycode: 191 is the F13 key, whose keysym is XF86Tools.
  EXPECT_EQ(Press("shift+191"), std::vector<int>{AtomId});
}

TEST_F(HotKeyX11, KeymapChangeMovesTheGrab) {
  ASSERT_TRUE(Platform->RegisterHotKey(AtomId, MOD_CONTROL | MOD_ALT, 'X'));
  const xcb_keycode_t oldKey = Other->Keycode(XK_x);
  const xcb_keycode_t newKey = 199;  // a spare key of a PC keymap
  const std::vector<xcb_keysym_t> oldSyms = Other->Keysyms(oldKey);
  const std::vector<xcb_keysym_t> newSyms = Other->Keysyms(newKey);
  ASSERT_FALSE(oldSyms.empty());
  std::vector<xcb_keysym_t> moved(oldSyms.size(), XCB_NO_SYMBOL);
  Other->SetKeysyms(oldKey, moved);
  moved[0] = XK_x;
  moved[1] = XK_X;
  Other->SetKeysyms(newKey, moved);

  // The keymap news reaches the application a moment later; keep typing until it has.
  bool fired = false;
  for (int attempt = 0; attempt < 20 && !fired; ++attempt) {
    fired = Press("ctrl+alt+x", 300) == std::vector<int>{AtomId};
  }
  EXPECT_TRUE(fired);
  SyncApplication();
  EXPECT_TRUE(Other->Grab(oldKey, CtrlAlt));
  EXPECT_FALSE(Other->Grab(newKey, CtrlAlt));

  Other->Ungrab(oldKey, CtrlAlt);
  Other->SetKeysyms(newKey, newSyms);
  Other->SetKeysyms(oldKey, oldSyms);
}

// What the dialog's hot-key field reads from real key events.
TEST_F(HotKeyX11, KeyEventsOfTheServerGiveVirtualKeys) {
  TKeyWindow window;
  Focus(window);
  struct TCase {
    const char* Keys;
    uint16_t Vk;
  } cases[] = {
      {"ctrl+alt+x", 88},  {"shift+semicolon", 186},
      {"shift+1", 49},     {"shift+bracketleft", 219},
      {"F12", 123},        {"191", 124} /* the F13 key */,
      {"Super_L", 91},     {"Super_R", 92},
      {"shift+Alt_L", 18}, {"KP_Insert", 45},
      {"KP_Divide", 111},  {"Pause", 19},
  };
  for (const TCase& c : cases) {
    PressIntoWindow(window, c.Keys);
    EXPECT_EQ(window.Presses.back().Vk, c.Vk) << c.Keys;
  }
  SetNumLock(true);
  PressIntoWindow(window, "KP_Insert");
  EXPECT_EQ(window.Presses.back().Vk, 96);
}

TEST_F(HotKeyX11, LayoutLevelsGiveTheCodeOfTheKey) {
  // The e key with AltGr on a European layout gives EuroSign; the key is still E.
  const QKeyEvent euro(QEvent::KeyPress, 0x20ac, Qt::GroupSwitchModifier, 26, XK_EuroSign, 0);
  EXPECT_EQ(VkFromKeyEvent(euro), 69);
  // The ; key of a German layout: the code follows the key, as the registration does.
  const QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, 47, XK_odiaeresis,
                         0);
  EXPECT_EQ(VkFromKeyEvent(umlaut), 186);
}

}  // namespace
