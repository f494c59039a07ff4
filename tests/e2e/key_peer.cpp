// Another X client beside the program, for the hot-key tests. It maps a small window, gives
// it the keyboard focus and reports every key press it gets. With --grab it first takes a
// passive grab of one combination on the root window, as a program owning that hot key does.
//
//   key_peer [--grab MODMASK KEYSYM]     (X modifier mask and keysym, decimal or 0x hex)
//
// Prints "ready" once the window has the focus and the grab is held, then one line per key
// press: "press <keysym> <modifiers> <window|grab>", the keysym in hex, the modifiers as
// ctrl+alt+shift+super+lock+mod2 or "none" (mod2 is NumLock on the usual keymaps). Runs
// until killed.
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

template <typename T>
using TReply = std::unique_ptr<T, decltype(&free)>;

template <typename T>
TReply<T> Own(T* reply) {
  return TReply<T>(reply, &free);
}

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "key_peer: %s\n", what);
  std::exit(2);
}

std::string ModifierText(uint16_t state) {
  std::string text;
  const std::pair<uint16_t, const char*> names[] = {
      {XCB_MOD_MASK_CONTROL, "ctrl"}, {XCB_MOD_MASK_1, "alt"},     {XCB_MOD_MASK_SHIFT, "shift"},
      {XCB_MOD_MASK_4, "super"},      {XCB_MOD_MASK_LOCK, "lock"}, {XCB_MOD_MASK_2, "mod2"}};
  for (const auto& [mask, name] : names) {
    if (!(state & mask)) continue;
    if (!text.empty()) text += '+';
    text += name;
  }
  return text.empty() ? "none" : text;
}

void GrabOnRoot(xcb_connection_t* c, xcb_key_symbols_t* symbols, xcb_window_t root,
                uint16_t modifiers, xcb_keysym_t keysym) {
  auto keycodes = Own(xcb_key_symbols_get_keycode(symbols, keysym));
  if (!keycodes || keycodes.get()[0] == XCB_NO_SYMBOL) Die("no key carries that keysym");
  const xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 0, root, modifiers, keycodes.get()[0],
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  if (auto error = Own(xcb_request_check(c, cookie))) Die("the grab was refused");
}

xcb_window_t MapFocusedWindow(xcb_connection_t* c, xcb_screen_t* screen) {
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {screen->white_pixel,
                             XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 600, 500, 160, 80, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const char title[] = "key_peer";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof title - 1, title);
  xcb_map_window(c, window);
  xcb_flush(c);
  // The focus can only go to a viewable window.
  while (auto event = Own(xcb_wait_for_event(c))) {
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) break;
  }
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  auto focus = Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (!focus || focus->focus != window) Die("the window did not get the focus");
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) Die("no display");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
      xcb_key_symbols_alloc(c), &xcb_key_symbols_free);
  if (!symbols) Die("no keymap");

  if (argc == 4 && std::strcmp(argv[1], "--grab") == 0) {
    GrabOnRoot(c, symbols.get(), screen->root,
               static_cast<uint16_t>(std::strtoul(argv[2], nullptr, 0)),
               static_cast<xcb_keysym_t>(std::strtoul(argv[3], nullptr, 0)));
  } else if (argc != 1) {
    Die("usage: key_peer [--grab MODMASK KEYSYM]");
  }
  MapFocusedWindow(c, screen);
  std::printf("ready\n");

  while (auto event = Own(xcb_wait_for_event(c))) {
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) continue;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
    const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols.get(), press->detail, 0);
    std::printf("press 0x%x %s %s\n", static_cast<unsigned>(keysym),
                ModifierText(press->state).c_str(),
                press->event == screen->root ? "grab" : "window");
  }
  return 0;
}
