#include "wake_dbus.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <vector>

#include "dbus_decode.h"
#include "session_bus.h"
#include "wake_backend.h"

namespace {

const QString kKde = QStringLiteral("org.kde.Solid.PowerManagement");
const QString kSystemd = QStringLiteral("org.freedesktop.systemd1");
const char kNoWake[] = "not available here: the session may not wake the computer";

class TDBusWake : public QObject, public TWakePort {
 public:
  explicit TDBusWake(QDBusConnection bus) : Bus(std::move(bus)) {
    if (!Bus.isConnected()) {
      // No look will follow, so Status() should give the final reason and not say that an answer
      // is still due.
      Looked = true;
      return;
    }
    auto* watcher =
        new QDBusServiceWatcher(kKde, Bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    watcher->addWatchedService(kSystemd);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& name, const QString& oldOwner, const QString&) {
              // A power manager that restarted has forgotten our request.
              if (!oldOwner.isEmpty() && name == ChosenName()) Drop();
              // Runs after Drop(), so that a service that came back gets a new backend: with the
              // old one in place, Choose() would see the same kind and return.
              Look();
            });
    Look();
  }

  void Arm(int64_t wallSeconds) override {
    Wanted = wallSeconds;
    if (Backend) Backend->Apply(Wanted);
  }
  void Disarm() override {
    Wanted.reset();
    if (Backend) Backend->Apply(Wanted);
  }
  void DisarmBeforeExit() override {
    Wanted.reset();
    // Retired backends may still be taking their request back, so they are cleared as well.
    for (auto& retired : Retired) retired->ClearBeforeExit();
    if (Backend) Backend->ClearBeforeExit();
  }
  TWakeStatus Status() const override {
    if (Backend) return Backend->Status();
    if (!Looked) return {false, "not available here: no answer from the session bus yet"};
    return {false, kNoWake};
  }

 private:
  enum class TKind { None, Kde, Systemd };

  QString ChosenName() const {
    return Kind == TKind::Kde ? kKde : Kind == TKind::Systemd ? kSystemd : QString();
  }

  // Asks the bus which services are there, then takes the best.
  void Look() {
    const int generation = ++Generation;
    auto has = [](const QString& name) {
      QDBusMessage m = QDBusMessage::createMethodCall(
          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
      m << name;
      return m;
    };
    CallAsync(Bus, has(kKde), this, [this, generation, has](const QDBusMessage& kde) {
      CallAsync(Bus, has(kSystemd), this, [this, generation, kde](const QDBusMessage& systemd) {
        if (generation != Generation) return;  // a later look answers
        const auto owned = [](const QDBusMessage& reply) {
          return DecodeBool(reply).value_or(false);
        };
        Choose(owned(kde) ? TKind::Kde : owned(systemd) ? TKind::Systemd : TKind::None);
      });
    });
  }

  void Choose(TKind kind) {
    const bool first = !Looked;
    Looked = true;
    if (Backend && kind == Kind) return;
    if (Backend) {
      // A better service came: the old one's request is taken back, which takes a few calls.
      Backend->Apply(std::nullopt);
      // Kept alive rather than destroyed, so that its calls can finish.
      Retired.push_back(std::move(Backend));
    }
    Kind = kind;
    if (kind == TKind::Kde) Backend = CreateKdeWake(Bus);
    if (kind == TKind::Systemd) Backend = CreateSystemdWake(Bus);
    if (Backend) {
      // Set before Apply(), so that a status change it causes is passed on.
      Backend->StatusChanged = [this] { Changed(); };
      Backend->Apply(Wanted);
    }
    // Even when nothing was found, the first look changes the reason Status() gives.
    if (Backend || first) Changed();
  }

  // The chosen service went away (or restarted): what it held is gone with it.
  void Drop() {
    Backend.reset();
    Kind = TKind::None;
    Changed();
  }

  void Changed() {
    if (OnStatusChanged) OnStatusChanged();
  }

  QDBusConnection Bus;
  bool Looked = false;
  int Generation = 0;
  TKind Kind = TKind::None;
  std::unique_ptr<TWakeBackend> Backend;
  std::vector<std::unique_ptr<TWakeBackend>> Retired;
  std::optional<int64_t> Wanted;
};

}  // namespace

std::unique_ptr<TWakePort> CreateDBusWake(QDBusConnection bus) {
  return std::make_unique<TDBusWake>(std::move(bus));
}
