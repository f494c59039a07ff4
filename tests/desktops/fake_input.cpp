// Real input through a KDE compositor, for the desktop tests: KWin's fake-input protocol
// (org_kde_kwin_fake_input) feeds its input pipeline as a device would, so global shortcuts,
// the focus and the panel see the keys and clicks a person makes.
//   fake_input key CODE...        presses the evdev key codes in order, then releases them
//   fake_input click X Y [BUTTON] moves the pointer to X, Y (compositor pixels) and clicks
//                                 BUTTON (evdev code; default BTN_LEFT, 272)
// Exit 0 once the compositor has taken every event.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fake-input-client-protocol.h"

namespace {

org_kde_kwin_fake_input* FakeInput = nullptr;
uint32_t FakeInputVersion = 0;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0) return;
  FakeInputVersion = version < 4 ? version : 4;
  FakeInput = static_cast<org_kde_kwin_fake_input*>(
      wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, FakeInputVersion));
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {Global, GlobalRemove};

int Usage() {
  std::fprintf(stderr, "usage: fake_input key CODE... | fake_input click X Y [BUTTON]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "fake_input: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (!FakeInput) {
    std::fprintf(stderr, "fake_input: the compositor offers no fake input\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(FakeInput, "dawnrook-desktop-tests", "desktop tests");
  // A pause between events, as a hand makes: a press and its release in one frame may be
  // taken for a bounce.
  const auto settle = [display] {
    wl_display_roundtrip(display);
    usleep(30000);
  };
  if (what == "key") {
    if (FakeInputVersion < 4) {
      std::fprintf(stderr, "fake_input: the compositor's fake input has no keys\n");
      return 1;
    }
    std::vector<uint32_t> codes;
    for (int i = 2; i < argc; ++i) codes.push_back(static_cast<uint32_t>(std::atoi(argv[i])));
    for (uint32_t code : codes) {
      org_kde_kwin_fake_input_keyboard_key(FakeInput, code, WL_KEYBOARD_KEY_STATE_PRESSED);
      settle();
    }
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
      org_kde_kwin_fake_input_keyboard_key(FakeInput, *it, WL_KEYBOARD_KEY_STATE_RELEASED);
      settle();
    }
  } else if (what == "click" && argc >= 4) {
    const uint32_t button = argc > 4 ? static_cast<uint32_t>(std::atoi(argv[4])) : BTN_LEFT;
    org_kde_kwin_fake_input_pointer_motion_absolute(
        FakeInput, wl_fixed_from_int(std::atoi(argv[2])), wl_fixed_from_int(std::atoi(argv[3])));
    settle();
    org_kde_kwin_fake_input_button(FakeInput, button, WL_POINTER_BUTTON_STATE_PRESSED);
    settle();
    org_kde_kwin_fake_input_button(FakeInput, button, WL_POINTER_BUTTON_STATE_RELEASED);
    settle();
  } else {
    return Usage();
  }
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
