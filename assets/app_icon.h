// The application's icon (menu entry, window lists, the package) at one of the theme's
// sizes, drawn for that size.
#pragma once

#include <QImage>

// sizes 16 … 256; 16 is the tray's pixel picture at rest.
QImage DrawAppIcon(int size, const QImage& pixel16);
