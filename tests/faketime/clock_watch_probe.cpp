// The platform's clock watch in a program of its own, run under libfaketime and faketime_wake
// by the clock watch's test: prints "armed" once it watches, then one line
// "change step=MS slept=MS" for each change it is told.
#include <QCoreApplication>

#include <cstdio>

#include "clock_watch_linux.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::unique_ptr<TClockWatch> watch = CreateClockWatch();
  if (!watch) {
    std::printf("no watch\n");
    return 1;
  }
  watch->OnChange = [](const TClockChange& change) {
    std::printf("change step=%lld slept=%lld\n", static_cast<long long>(change.WallStepMs),
                static_cast<long long>(change.SleptMs));
    std::fflush(stdout);
  };
  std::printf("armed\n");
  std::fflush(stdout);
  return app.exec();
}
