// Window-manager hints that Qt has no portable call for.
#pragma once

#include <cstdint>

class QImage;
class QWidget;
struct xcb_connection_t;

// The X connection when the program runs on X11, nullptr otherwise (offscreen, Wayland).
xcb_connection_t* X11Connection();

// The atom of that name on connection c (one round trip); XCB_ATOM_NONE (0) when the server
// does not answer.
uint32_t X11Atom(xcb_connection_t* c, const char* name);

// Shapes the window to the pixels of mask that are not white, given at the window's device
// pixels: on a scaled screen the edge follows the picture's own pixels, where a widget mask
// (in the widget's coordinates) could only follow whole scaled pixels. False when not on X11
// or without the shape extension; the caller keeps its widget mask then.
bool SetDeviceShape(QWidget* window, const QImage& mask);

// Keeps the window off the task bar and the pager. Call before the first show; a window
// that is already mapped gets the hint through the window manager.
void SetSkipTaskbar(QWidget* window);
// Puts the window into the topmost band without moving, resizing or activating it.
void SetTopmost(QWidget* window);
// Takes the window out of the topmost band again (it stays where it is in the normal one).
void ClearTopmost(QWidget* window);
