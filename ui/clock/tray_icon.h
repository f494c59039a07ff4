// The tray icon's pictures as icons drawn for whatever size the tray asks for, at its
// device pixel ratio: a panel at 200 % gets a picture of its own size, not a small one
// scaled up or left small in the middle.
#pragma once

#include <QIcon>

#include <functional>

// Frame 0 … 3 while an alert rings, 4 at rest.
QIcon TrayFrameIcon(int frame);

// An icon drawn by draw(side) for each size it is shown at, at its device pixel ratio (the
// menu's pictures).
QIcon DrawnIcon(std::function<QImage(int side)> draw, const QString& key);
