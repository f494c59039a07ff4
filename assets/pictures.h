// The pictures of the clock that are drawn from geometry and built-in digit shapes, so they
// come out the same on every machine, whatever fonts are installed. The build draws
// them once at scale 1 (assetgen); the widget draws them again for a screen whose device
// pixel ratio is not 1, so that they are as sharp there.
#pragma once

#include <QImage>

class QPainter;

// A transparent canvas, and a painter set to fill shapes smoothly without outlines: how every
// picture here and in the build's generator begins.
QImage NewCanvas(int width, int height);
void StartPainter(QPainter& painter);

// The face: 85 x 77 at scale 1, ceil(85 * scale) x ceil(77 * scale) otherwise, pure white
// where it is see-through. The numerals are smooth strokes at every scale.
QImage DrawFace(double scale = 1.0);

// The second indicator (a ring with one quarter filled, quarter 0 top right, clockwise): 9 x 9
// pixel art at scale 1, drawn as shapes at larger scales.
QImage DrawQuarter(int quarter, double scale = 1.0);

// The tray icon's frames 0 … 3 (the clock shaking while an alert rings) and 4 (at rest):
// the 16 x 16 pixel picture.
QImage DrawTrayFrame(int frame);
// The same frame for a size × size slot: below 32 pixels the 16 x 16 picture in the middle,
// from 32 on drawn for that size.
QImage DrawTrayIcon(int frame, int size);

// The menu's pictures for a side × side slot (16 at scale 1, 32 at 200 %).
enum class TMenuPicture { Configure, EnableOsd, HideShow, Exit };
QImage DrawMenuPicture(TMenuPicture picture, int side);
