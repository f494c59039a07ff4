/*
 * Wraps a bare picture name in the resource prefix and the extension assetgen saves with.
 */
#include "assets.h"

QString AssetPath(const QString& name) {
  return QStringLiteral(":/assets/") + name + ".png";
}
