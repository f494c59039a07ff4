// A session bus of the test's own (dbus-daemon), the desktop services' stand-ins on it
// (desktop_services.py, which records every call it gets as a JSON line), and a Qt event loop
// to run the code under test in. For unit tests of the D-Bus platform code.
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <vector>

// The D-Bus code needs an event loop; the one application object stays for the program.
inline void EnsureCoreApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "unit_platform";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

// Runs the event loop until done() holds, for at most timeoutMs; returns done().
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 8000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.hasExpired(timeoutMs)) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

class TPrivateBus {
 public:
  TPrivateBus() {
    EnsureCoreApplication();
    Daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=" DAWNROOK_SUPPORT "/session-bus.conf"),
                  QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (Daemon.waitForStarted(5000) && Daemon.waitForReadyRead(5000))
      Address = QString::fromLocal8Bit(Daemon.readLine()).trimmed();
  }
  ~TPrivateBus() {
    for (const QString& name : Names) QDBusConnection::disconnectFromBus(name);
    StopFakes();
    Daemon.kill();
    Daemon.waitForFinished(5000);
  }
  bool Up() const { return !Address.isEmpty(); }

  // A connection of the program's side.
  QDBusConnection Connect() {
    const QString name = QStringLiteral("test-bus-%1").arg(++Connections);
    Names.push_back(name);
    return QDBusConnection::connectToBus(Address, name);
  }

  // Starts the stand-ins with desktop_services.py's options ("--kde", "--systemd", "arm");
  // false when they did not come up.
  bool StartFakes(const QStringList& options) {
    auto* fakes = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Address);
    fakes->setProcessEnvironment(env);
    fakes->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fakes->start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(DAWNROOK_SUPPORT "/desktop_services.py"),
                             QStringLiteral("--log"), LogPath()} +
                     options);
    Fakes.push_back(fakes);
    return fakes->waitForStarted(5000) && fakes->waitForReadyRead(10000) &&
           fakes->readLine().startsWith("ready");
  }
  void StopFakes() {
    for (QProcess* fakes : Fakes) {
      fakes->terminate();
      fakes->waitForFinished(5000);
      delete fakes;
    }
    Fakes.clear();
  }

  // Every call the stand-ins recorded, in order.
  std::vector<QJsonObject> Calls() const {
    std::vector<QJsonObject> calls;
    QFile log(LogPath());
    if (!log.open(QIODevice::ReadOnly)) return calls;
    while (!log.atEnd()) calls.push_back(QJsonDocument::fromJson(log.readLine()).object());
    return calls;
  }
  // The calls named call that the stand-ins took (not those they answered with an error).
  std::vector<QJsonObject> Calls(const QString& call) const {
    std::vector<QJsonObject> found;
    for (const QJsonObject& c : Calls())
      if (c.value(QStringLiteral("call")).toString() == call &&
          !c.contains(QStringLiteral("error")))
        found.push_back(c);
    return found;
  }
  // Waits until the stand-ins recorded count calls named call.
  bool WaitForCalls(const QString& call, size_t count) {
    return SpinUntil([&] { return Calls(call).size() >= count; });
  }

  // A method call to a stand-in, answered before it returns. The event loop runs meanwhile,
  // so that the code under test answers what the stand-in asks of it.
  QDBusMessage CallFake(const QString& service, const QString& path, const QString& interface,
                        const QString& method) {
    if (Control.isEmpty()) {
      Connect();
      Control = Names.back();
    }
    return QDBusConnection(Control).call(
        QDBusMessage::createMethodCall(service, path, interface, method), QDBus::BlockWithGui,
        10000);
  }

 private:
  QString LogPath() const { return Dir.filePath(QStringLiteral("calls.jsonl")); }

  QTemporaryDir Dir;
  QProcess Daemon;
  QString Address;
  std::vector<QProcess*> Fakes;
  std::vector<QString> Names;
  QString Control;
  int Connections = 0;
};
