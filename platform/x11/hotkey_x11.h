// The hot keys of an X11 session: grabs on the root windows.
#pragma once

#include <memory>

#include "hotkey.h"

struct xcb_connection_t;

// The X11 implementation when the program runs on xcb, otherwise a no-op one whose
// registrations succeed but never fire.
std::unique_ptr<THotKeyPlatform> CreateHotKeyPlatform();
// The two behind it: grabs on the root windows of connection (needs the Qt application that
// reads its events), and the one that never fires.
std::unique_ptr<THotKeyPlatform> CreateHotKeyX11(xcb_connection_t* connection);
std::unique_ptr<THotKeyPlatform> CreateHotKeyNull();
