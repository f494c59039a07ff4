// The engine tests' entry: a core application for the engine's timers, the time zone pinned.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  setenv("TZ", "UTC", 1);
  tzset();
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
