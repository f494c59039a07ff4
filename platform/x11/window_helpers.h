// Window-manager hints that Qt has no portable call for.
#pragma once

class QWidget;
struct xcb_connection_t;

// The X connection when the program runs on X11, nullptr otherwise (offscreen, Wayland).
xcb_connection_t* X11Connection();

// Keeps the window off the task bar and the pager. Call before the first show; a window
// that is already mapped gets the hint through the window manager.
void SetSkipTaskbar(QWidget* window);
// Puts the window into the topmost band without moving, resizing or activating it.
void SetTopmost(QWidget* window);
