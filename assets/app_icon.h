// The application's icon (menu entry, window lists, the package) at one of the theme's
// sizes, drawn for that size.
#pragma once

#include <QImage>

// sizes 16 … 256; 16 is the tray's pixel picture at rest.
QImage DrawAppIcon(int size, const QImage& pixel16);

// The alarm clock drawn for size (from 17 on): at rest (shake 0) or ringing, jumped one
// sixteenth of its size to the left (-1) or right (+1).
QImage DrawAlarmIcon(int size, int shake);
