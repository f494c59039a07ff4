/*
 * Runs the widget tests under one application object, with the time zone and Qt platform set
 * beforehand because Qt reads its platform at construction.
 */
#include <gtest/gtest.h>

#include "application.h"

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  tzset();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);  // as the program has it
  QApplication::setApplicationName(QStringLiteral("Dawnrook"));
  QApplication::setQuitOnLastWindowClosed(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
