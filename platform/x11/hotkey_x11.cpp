// Hot keys as passive key grabs on the root windows. A grab is made for every NumLock and
// CapsLock state, since the server matches the lock bits like any other modifier.
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "gen_func.h"
#include "hotkey_x11.h"
#include "vk_keys.h"

namespace {

template <typename T>
using TXcbReply = std::unique_ptr<T, decltype(&free)>;

template <typename T>
TXcbReply<T> Own(T* reply) {
  return TXcbReply<T>(reply, &free);
}

constexpr uint8_t BadAccess = 10;
constexpr uint16_t RealModifiers = 0xff;  // XKB puts the group above these
// Second byte of an XKB event: its kind.
constexpr uint8_t XkbNewKeyboardNotify = 0;
constexpr uint8_t XkbMapNotify = 1;

// Which NumLock states a keycode is grabbed in: a keypad key gives its digit with NumLock on
// and its navigation key with it off, and those are different virtual keys.
enum class TNumLock { Any, On, Off };

struct TKeyTarget {
  xcb_keycode_t Keycode;
  TNumLock NumLock;
  friend bool operator==(const TKeyTarget&, const TKeyTarget&) = default;
};

struct TGrab {
  xcb_window_t Root;
  xcb_keycode_t Keycode;
  uint16_t Modifiers;
};

struct TRegistration {
  int Id;
  uint32_t Vk;
  uint16_t Modifiers;  // X modifier mask, lock bits excluded
  std::vector<TKeyTarget> Keys;
  std::vector<TGrab> Grabs;
};

uint16_t XModifiers(uint32_t flags) {
  uint16_t mask = 0;
  if (flags & MOD_ALT) mask |= XCB_MOD_MASK_1;
  if (flags & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
  if (flags & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
  if (flags & MOD_WIN) mask |= XCB_MOD_MASK_4;
  return mask;
}

std::string CombinationText(uint16_t modifiers, uint32_t vk) {
  THotKeyRec rec;
  rec.Key = static_cast<uint16_t>(vk);
  rec.Alt = (modifiers & XCB_MOD_MASK_1) != 0;
  rec.Ctrl = (modifiers & XCB_MOD_MASK_CONTROL) != 0;
  rec.Shift = (modifiers & XCB_MOD_MASK_SHIFT) != 0;
  rec.Win = (modifiers & XCB_MOD_MASK_4) != 0;
  return PrefixModifiers(KeyName(rec.Key), rec);
}

// The grabs of one registration, checked together. Whatever succeeded is released again
// when the set goes out of scope uncommitted, so a refused combination leaves no variant
// behind.
class TGrabSet {
 public:
  explicit TGrabSet(xcb_connection_t* connection) : Connection(connection) {}
  TGrabSet(const TGrabSet&) = delete;
  TGrabSet& operator=(const TGrabSet&) = delete;
  ~TGrabSet() {
    for (const TGrab& grab : Held) {
      xcb_ungrab_key(Connection, grab.Keycode, grab.Root, grab.Modifiers);
    }
    if (!Held.empty()) xcb_flush(Connection);
  }

  void Add(const TGrab& grab) {
    // Events go to the root window even when one of our own windows has the focus.
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(Connection, 0, grab.Root, grab.Modifiers, grab.Keycode,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    Pending.push_back({grab, cookie});
  }

  // Waits for the server's answers; the error code of the first refusal, 0 when all held.
  uint8_t Check() {
    uint8_t firstError = 0;
    for (const auto& [grab, cookie] : Pending) {
      auto error = Own(xcb_request_check(Connection, cookie));
      if (!error) {
        Held.push_back(grab);
      } else if (firstError == 0) {
        firstError = error->error_code;
      }
    }
    Pending.clear();
    return firstError;
  }

  std::vector<TGrab> Commit() { return std::exchange(Held, {}); }

 private:
  struct TPending {
    TGrab Grab;
    xcb_void_cookie_t Cookie;
  };
  xcb_connection_t* Connection;
  std::vector<TPending> Pending;
  std::vector<TGrab> Held;
};

class THotKeyX11 final : public THotKeyPlatform, public QAbstractNativeEventFilter {
 public:
  explicit THotKeyX11(xcb_connection_t* connection);
  ~THotKeyX11() override;

  bool RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) override;
  bool UnregisterHotKey(int id) override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void LoadKeymap();
  std::vector<TKeyTarget> KeyTargets(uint32_t vk) const;
  std::vector<uint16_t> LockVariants(TNumLock numLock) const;
  bool Grab(TRegistration& registration);
  void Ungrab(TRegistration& registration);
  bool OnKeyPress(const xcb_key_press_event_t& event);
  bool OnKeyRelease(const xcb_key_release_event_t& event) const;
  bool IsRoot(xcb_window_t window) const;
  void ScheduleRefresh();
  void Refresh();

  xcb_connection_t* Connection;
  std::vector<xcb_window_t> Roots;
  std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> Symbols{
      nullptr, &xcb_key_symbols_free};
  uint16_t NumLockMask = 0;
  uint8_t XkbFirstEvent = 0;  // 0 when the server has no XKB
  std::vector<TRegistration> Registrations;
  bool RefreshPending = false;
  // Context of the queued deliveries, which die with it.
  QObject Context;
};

THotKeyX11::THotKeyX11(xcb_connection_t* connection) : Connection(connection) {
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(Connection)); it.rem;
       xcb_screen_next(&it)) {
    Roots.push_back(it.data->root);
  }
  const char xkbName[] = "XKEYBOARD";
  auto xkb = Own(xcb_query_extension_reply(
      Connection, xcb_query_extension(Connection, sizeof xkbName - 1, xkbName), nullptr));
  if (xkb && xkb->present) XkbFirstEvent = xkb->first_event;
  LoadKeymap();
  // The events of the connection reach us through the application that reads them.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

THotKeyX11::~THotKeyX11() {
  // Without the application the connection is gone, and its grabs with it.
  if (!QCoreApplication::instance()) return;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  for (TRegistration& registration : Registrations) Ungrab(registration);
  xcb_flush(Connection);
}

void THotKeyX11::LoadKeymap() {
  Symbols.reset(xcb_key_symbols_alloc(Connection));
  NumLockMask = 0;
  auto map = Own(
      xcb_get_modifier_mapping_reply(Connection, xcb_get_modifier_mapping(Connection), nullptr));
  if (!map || !Symbols) return;
  auto numLockCodes = Own(xcb_key_symbols_get_keycode(Symbols.get(), XK_Num_Lock));
  if (!numLockCodes) return;
  const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(map.get());
  const int perModifier = map->keycodes_per_modifier;
  // Only Mod1..Mod5 can be a lock that the grabs must ignore.
  for (int modifier = 3; modifier < 8; ++modifier) {
    for (int i = 0; i < perModifier; ++i) {
      const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
      for (const xcb_keycode_t* p = numLockCodes.get(); keycode && *p != XCB_NO_SYMBOL; ++p) {
        if (*p == keycode) NumLockMask = static_cast<uint16_t>(1u << modifier);
      }
    }
  }
}

std::vector<TKeyTarget> THotKeyX11::KeyTargets(uint32_t vk) const {
  std::vector<TKeyTarget> targets;
  if (!Symbols || vk > 0xffff) return targets;
  for (uint32_t keysym : KeysymsFromVk(static_cast<uint16_t>(vk))) {
    auto keycodes = Own(xcb_key_symbols_get_keycode(Symbols.get(), keysym));
    for (const xcb_keycode_t* p = keycodes.get(); p && *p != XCB_NO_SYMBOL; ++p) {
      TNumLock numLock = TNumLock::Any;
      const xcb_keysym_t level1 = xcb_key_symbols_get_keysym(Symbols.get(), *p, 0);
      const xcb_keysym_t level2 = xcb_key_symbols_get_keysym(Symbols.get(), *p, 1);
      if (NumLockMask && IsKeypadKeysym(level2) && level1 != level2) {
        if (keysym == level2) numLock = TNumLock::On;
        if (keysym == level1) numLock = TNumLock::Off;
      }
      auto same = std::find_if(targets.begin(), targets.end(),
                               [&](const TKeyTarget& t) { return t.Keycode == *p; });
      if (same == targets.end()) {
        targets.push_back({*p, numLock});
      } else if (same->NumLock != numLock) {
        same->NumLock = TNumLock::Any;
      }
    }
  }
  if (targets.empty()) {
    if (const uint8_t keycode = FallbackKeycodeFromVk(static_cast<uint16_t>(vk))) {
      targets.push_back({keycode, TNumLock::Any});
    }
  }
  return targets;
}

std::vector<uint16_t> THotKeyX11::LockVariants(TNumLock numLock) const {
  std::vector<uint16_t> variants;
  for (uint16_t lock : {uint16_t{0}, uint16_t{XCB_MOD_MASK_LOCK}}) {
    if (numLock != TNumLock::On || !NumLockMask) variants.push_back(lock);
    if (numLock != TNumLock::Off && NumLockMask) {
      variants.push_back(static_cast<uint16_t>(lock | NumLockMask));
    }
  }
  return variants;
}

bool THotKeyX11::Grab(TRegistration& registration) {
  TGrabSet grabs(Connection);
  for (xcb_window_t root : Roots) {
    for (const TKeyTarget& key : registration.Keys) {
      for (uint16_t lock : LockVariants(key.NumLock)) {
        grabs.Add({root, key.Keycode, static_cast<uint16_t>(registration.Modifiers | lock)});
      }
    }
  }
  if (const uint8_t error = grabs.Check()) {
    const std::string text = CombinationText(registration.Modifiers, registration.Vk);
    if (error == BadAccess) {
      std::fprintf(stderr, "Dawnrook: the hot key %s is taken by another program\n", text.c_str());
    } else {
      std::fprintf(stderr, "Dawnrook: the hot key %s cannot be grabbed (X error %u)\n",
                   text.c_str(), static_cast<unsigned>(error));
    }
    return false;
  }
  registration.Grabs = grabs.Commit();
  return true;
}

void THotKeyX11::Ungrab(TRegistration& registration) {
  for (const TGrab& grab : registration.Grabs) {
    xcb_ungrab_key(Connection, grab.Keycode, grab.Root, grab.Modifiers);
  }
  registration.Grabs.clear();
}

bool THotKeyX11::RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) {
  const uint16_t mask = XModifiers(modifiers);
  for (const TRegistration& registration : Registrations) {
    // One id is one hot key, and one combination belongs to one id.
    if (registration.Id == id) return false;
    if (registration.Modifiers == mask && registration.Vk == vk) return false;
  }
  TRegistration registration{id, vk, mask, KeyTargets(vk), {}};
  // A code that no key produces is registered all the same and never fires.
  if (!Grab(registration)) return false;
  Registrations.push_back(std::move(registration));
  return true;
}

bool THotKeyX11::UnregisterHotKey(int id) {
  auto it = std::find_if(Registrations.begin(), Registrations.end(),
                         [id](const TRegistration& r) { return r.Id == id; });
  if (it == Registrations.end()) return false;
  Ungrab(*it);
  Registrations.erase(it);
  xcb_flush(Connection);
  return true;
}

bool THotKeyX11::IsRoot(xcb_window_t window) const {
  return std::find(Roots.begin(), Roots.end(), window) != Roots.end();
}

bool THotKeyX11::OnKeyPress(const xcb_key_press_event_t& event) {
  if (!IsRoot(event.event)) return false;
  const uint16_t state = event.state & RealModifiers;
  const uint16_t modifiers = state & ~(XCB_MOD_MASK_LOCK | NumLockMask);
  const bool numLockOn = NumLockMask && (state & NumLockMask);
  for (const TRegistration& registration : Registrations) {
    if (registration.Modifiers != modifiers) continue;
    for (const TKeyTarget& key : registration.Keys) {
      if (key.Keycode != event.detail) continue;
      if (key.NumLock == TNumLock::On && !numLockOn) continue;
      if (key.NumLock == TNumLock::Off && numLockOn) continue;
      // Posted, as the system posts its hot-key message: the handler may unregister.
      const int id = registration.Id;
      QMetaObject::invokeMethod(
          &Context,
          [this, id] {
            if (OnHotKey) OnHotKey(id);
          },
          Qt::QueuedConnection);
      return true;
    }
  }
  return false;
}

bool THotKeyX11::OnKeyRelease(const xcb_key_release_event_t& event) const {
  if (!IsRoot(event.event)) return false;
  for (const TRegistration& registration : Registrations) {
    for (const TKeyTarget& key : registration.Keys) {
      if (key.Keycode == event.detail) return true;
    }
  }
  return false;
}

bool THotKeyX11::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & 0x7f;
  switch (type) {
    case XCB_KEY_PRESS:
      return OnKeyPress(*reinterpret_cast<const xcb_key_press_event_t*>(event));
    case XCB_KEY_RELEASE:
      return OnKeyRelease(*reinterpret_cast<const xcb_key_release_event_t*>(event));
    case XCB_MAPPING_NOTIFY:
      if (reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request !=
          XCB_MAPPING_POINTER) {
        ScheduleRefresh();
      }
      return false;
    default:
      // Clients that use XKB, as Qt does, hear of a new keymap through XKB events instead.
      if (XkbFirstEvent && type == XkbFirstEvent &&
          (event->pad0 == XkbNewKeyboardNotify || event->pad0 == XkbMapNotify)) {
        ScheduleRefresh();
      }
      return false;
  }
}

void THotKeyX11::ScheduleRefresh() {
  // A keymap change comes as a burst of notifications: refresh once after it.
  if (RefreshPending) return;
  RefreshPending = true;
  QMetaObject::invokeMethod(
      &Context, [this] { Refresh(); }, Qt::QueuedConnection);
}

void THotKeyX11::Refresh() {
  RefreshPending = false;
  const uint16_t oldNumLockMask = NumLockMask;
  LoadKeymap();
  for (TRegistration& registration : Registrations) {
    std::vector<TKeyTarget> keys = KeyTargets(registration.Vk);
    if (keys == registration.Keys && NumLockMask == oldNumLockMask) continue;
    Ungrab(registration);
    registration.Keys = std::move(keys);
    // Refused now: the id stays registered without keys, like a key the keymap lacks.
    if (!Grab(registration)) registration.Keys.clear();
  }
  xcb_flush(Connection);
}

}  // namespace

std::unique_ptr<THotKeyPlatform> CreateHotKeyX11(xcb_connection_t* connection) {
  return std::make_unique<THotKeyX11>(connection);
}
