#pragma once

#include <QString>

// Resource path of one of the pictures drawn by assetgen: AssetPath("face") is
// ":/assets/face.png".
QString AssetPath(const QString& name);
