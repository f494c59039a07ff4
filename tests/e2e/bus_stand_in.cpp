// Another user's program on a bus that admits others: it takes org.dawnrook.Dawnrook and
// answers its methods as the running instance would (Silence and Snooze say something rang),
// printing each call it gets.
//
//   bus_stand_in       (on the bus of DBUS_SESSION_BUS_ADDRESS)
//
// Prints "owned" once the name is held, then one line per call: its method name. Runs until
// killed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>

namespace {

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

class TStandIn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dawnrook.Dawnrook")

 public slots:
  void Show() { Say("Show"); }
  void Configure() { Say("Configure"); }
  bool Silence() {
    Say("Silence");
    return true;
  }
  bool Snooze() {
    Say("Snooze");
    return true;
  }
  void Quit() { Say("Quit"); }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  TStandIn standIn;
  if (!bus.registerObject(QStringLiteral("/org/dawnrook/Dawnrook"), &standIn,
                          QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.dawnrook.Dawnrook"))) {
    std::fprintf(stderr, "bus_stand_in: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  Say("owned");
  return app.exec();
}

#include "bus_stand_in.moc"
