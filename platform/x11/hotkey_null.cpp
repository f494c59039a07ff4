// Where no X server is reachable (offscreen, a Wayland client) no key can be grabbed: the
// registrations are kept so that ids behave as on X11, and nothing ever fires.
#include <set>

#include "hotkey_x11.h"
#include "window_helpers.h"

namespace {

class THotKeyNull final : public THotKeyPlatform {
 public:
  bool RegisterHotKey(int id, uint32_t, uint32_t) override { return Ids.insert(id).second; }
  bool UnregisterHotKey(int id) override { return Ids.erase(id) > 0; }

 private:
  std::set<int> Ids;
};

}  // namespace

std::unique_ptr<THotKeyPlatform> CreateHotKeyNull() {
  return std::make_unique<THotKeyNull>();
}

std::unique_ptr<THotKeyPlatform> CreateHotKeyPlatform() {
  if (xcb_connection_t* connection = X11Connection()) return CreateHotKeyX11(connection);
  return CreateHotKeyNull();
}
