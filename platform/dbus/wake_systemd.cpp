// The user's systemd manager wakes the machine for us: a transient timer unit of our own name
// with WakeSystem=yes, at the moment, running a service that does nothing (the program is
// already running). Re-arming stops the unit and starts it anew; a unit a crashed run left is
// stopped the same way, so there is at most one. A manager that may not wake the machine
// accepts the unit and then fails it: its state is read after each start.
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <string>

#include "dbus_decode.h"
#include "session_bus.h"
#include "wake_backend.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManager = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kTimerUnit = QStringLiteral("dawnrook-wake.timer");
const QString kServiceUnit = QStringLiteral("dawnrook-wake.service");
constexpr int kCallTimeoutMs = 3000;
// A stopped transient unit is unloaded by the manager a moment later; until then a new one
// of its name is refused as existing.
constexpr int kStartTries = 6;
constexpr int kStartRetryMs = 100;
// How long the start job may take before the unit's state is read anyway.
constexpr int kJobWaitMs = 5000;

}  // namespace

// The shapes of StartTransientUnit's arguments.
struct TUnitProperty {
  QString Name;
  QDBusVariant Value;
};
struct TAuxUnit {
  QString Name;
  QList<TUnitProperty> Properties;
};
struct TCalendarTimer {
  QString Base;
  QString Spec;
};
struct TExecCommand {
  QString Path;
  QStringList Argv;
  bool IgnoreFailure = false;
};
Q_DECLARE_METATYPE(TUnitProperty)
Q_DECLARE_METATYPE(TAuxUnit)
Q_DECLARE_METATYPE(TCalendarTimer)
Q_DECLARE_METATYPE(TExecCommand)

QDBusArgument& operator<<(QDBusArgument& a, const TUnitProperty& p) {
  a.beginStructure();
  a << p.Name << p.Value;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, TUnitProperty& p) {
  a.beginStructure();
  a >> p.Name >> p.Value;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const TAuxUnit& u) {
  a.beginStructure();
  a << u.Name << u.Properties;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, TAuxUnit& u) {
  a.beginStructure();
  a >> u.Name >> u.Properties;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const TCalendarTimer& t) {
  a.beginStructure();
  a << t.Base << t.Spec;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, TCalendarTimer& t) {
  a.beginStructure();
  a >> t.Base >> t.Spec;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const TExecCommand& c) {
  a.beginStructure();
  a << c.Path << c.Argv << c.IgnoreFailure;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, TExecCommand& c) {
  a.beginStructure();
  a >> c.Path >> c.Argv >> c.IgnoreFailure;
  a.endStructure();
  return a;
}

namespace {

void RegisterTypes() {
  static const bool done = [] {
    qDBusRegisterMetaType<TUnitProperty>();
    qDBusRegisterMetaType<QList<TUnitProperty>>();
    qDBusRegisterMetaType<TAuxUnit>();
    qDBusRegisterMetaType<QList<TAuxUnit>>();
    qDBusRegisterMetaType<TCalendarTimer>();
    qDBusRegisterMetaType<QList<TCalendarTimer>>();
    qDBusRegisterMetaType<TExecCommand>();
    qDBusRegisterMetaType<QList<TExecCommand>>();
    return true;
  }();
  (void)done;
}

template <typename T>
TUnitProperty Property(const char* name, const T& value) {
  return {QString::fromLatin1(name), QDBusVariant(QVariant::fromValue(value))};
}

// A calendar time systemd reads without regard to the zone it runs in.
QString CalendarSpec(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return QString::fromLatin1(text);
}

std::string RefusalOf(const QString& result) {
  // "resources": the timer could not be set, which is what a manager without CAP_WAKE_ALARM
  // meets.
  if (result == QLatin1String("resources"))
    return "the user's systemd manager may not wake the computer";
  return "the user's systemd timer failed (" +
         (result.isEmpty() ? "no result" : result.toStdString()) + ")";
}

class TSystemdWake : public TWakeBackend {
  Q_OBJECT

 public:
  explicit TSystemdWake(QDBusConnection bus) : Bus(std::move(bus)) {
    RegisterTypes();
    Bus.connect(kService, kPath, kManager, QStringLiteral("JobRemoved"), this,
                SLOT(JobRemoved(QDBusMessage)));
    // The manager sends its signals to subscribers only.
    Bus.asyncCall(
        QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Subscribe")));
    JobTimeout.setSingleShot(true);
    JobTimeout.setInterval(kJobWaitMs);
    connect(&JobTimeout, &QTimer::timeout, this, [this] { JobDone(); });
    // A unit of our name may be left from a run that crashed.
    Next();
  }

  void Apply(std::optional<int64_t> moment) override {
    // A moment refused once is not asked for again; a new one is.
    if (moment != Wanted) Attempted.reset();
    Wanted = moment;
    Next();
  }

  void ClearBeforeExit() override {
    Wanted.reset();
    if (!Unknown && !OnManager && !Busy) return;
    // Sent after any start still on its way, so the manager stops what that started.
    for (const char* method : {"StopUnit", "ResetFailedUnit"}) {
      QDBusMessage m = Call(method);
      m << kTimerUnit;
      if (QLatin1String(method) == QLatin1String("StopUnit")) m << QStringLiteral("replace");
      Bus.call(m, QDBus::Block, kCallTimeoutMs);
    }
  }

  TWakeStatus Status() const override {
    if (!Refusal.empty()) return {false, "not available here: " + Refusal};
    return {true, "by the user's systemd timers"};
  }

 private slots:
  void JobRemoved(const QDBusMessage& message) {
    const std::optional<QString> job = DecodeJobRemoved(message);
    if (job && !WaitingJob.isEmpty() && *job == WaitingJob) JobDone();
  }

 private:
  QDBusMessage Call(const char* method) const {
    return QDBusMessage::createMethodCall(kService, kPath, kManager, QString::fromLatin1(method));
  }

  void Send(const QDBusMessage& m, std::function<void(const QDBusMessage&)> done) {
    Busy = true;
    CallAsync(
        Bus, m, this,
        [this, done = std::move(done)](const QDBusMessage& reply) {
          Busy = false;
          done(reply);
        },
        kCallTimeoutMs);
  }

  // One step at a time towards Wanted: what is on the manager stopped, then the new timer
  // started and its state read.
  void Next() {
    if (Busy) return;
    if (Unknown || (OnManager && OnManager != Wanted)) {
      Stop();
      return;
    }
    if (Wanted && Wanted != Attempted) Start(*Wanted, 1);
  }

  void Stop() {
    QDBusMessage stop = Call("StopUnit");
    stop << kTimerUnit << QStringLiteral("replace");
    // No such unit: nothing was there. A failed unit stays loaded until its failure is reset.
    Send(stop, [this](const QDBusMessage&) {
      QDBusMessage reset = Call("ResetFailedUnit");
      reset << kTimerUnit;
      Send(reset, [this](const QDBusMessage&) {
        Unknown = false;
        OnManager.reset();
        Next();
      });
    });
  }

  void Start(int64_t moment, int attempt) {
    Attempted = moment;
    QDBusMessage m = Call("StartTransientUnit");
    const QList<TUnitProperty> timer = {
        Property("Description", QStringLiteral("Dawnrook: wakes the computer for an alarm")),
        Property("TimersCalendar",
                 QList<TCalendarTimer>{{QStringLiteral("OnCalendar"), CalendarSpec(moment)}}),
        Property("WakeSystem", true),
        Property("AccuracyUSec", static_cast<qulonglong>(1000000)),
        Property("Persistent", false),
        Property("RemainAfterElapse", false),
    };
    const QList<TAuxUnit> aux = {
        {kServiceUnit,
         {Property("Description", QStringLiteral("Dawnrook: the computer is awake for an alarm")),
          Property("ExecStart",
                   QList<TExecCommand>{
                       {QStringLiteral("/bin/true"), {QStringLiteral("/bin/true")}, false}})}}};
    m << kTimerUnit << QStringLiteral("replace") << QVariant::fromValue(timer)
      << QVariant::fromValue(aux);
    Send(m, [this, moment, attempt](const QDBusMessage& reply) {
      if (reply.type() != QDBusMessage::ReplyMessage) {
        if (reply.errorName().endsWith(QStringLiteral(".UnitExists")) && attempt < kStartTries) {
          Busy = true;
          QTimer::singleShot(kStartRetryMs * attempt, this, [this, moment, attempt] {
            Busy = false;
            if (Wanted == moment)
              Start(moment, attempt + 1);
            else
              Next();
          });
          return;
        }
        Refuse("the user's systemd manager refused the timer (" +
               (reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage())
                   .toStdString() +
               ")");
        Next();
        return;
      }
      OnManager = moment;
      WaitingJob = DecodeObjectPath(reply).value_or(QString());
      Busy = true;
      JobTimeout.start();
    });
  }

  // The start job has run (or taken too long): is the timer waiting, or did it fail?
  void JobDone() {
    JobTimeout.stop();
    WaitingJob.clear();
    QDBusMessage getUnit = Call("GetUnit");
    getUnit << kTimerUnit;
    Busy = false;
    Send(getUnit, [this](const QDBusMessage& reply) {
      const QString unit = DecodeObjectPath(reply).value_or(QString());
      if (unit.isEmpty()) {
        // A failed unit stays loaded: one that is gone has elapsed and been unloaded.
        Refuse(reply.errorName().endsWith(QStringLiteral(".NoSuchUnit"))
                   ? std::string()
                   : "the user's systemd manager did not answer (" +
                         reply.errorName().toStdString() + ")");
        Next();
        return;
      }
      ReadProperty(unit, QStringLiteral("org.freedesktop.systemd1.Unit"),
                   QStringLiteral("ActiveState"), [this, unit](const QString& state) {
                     if (state == QLatin1String("active")) {
                       Refuse({});
                       Next();
                       return;
                     }
                     ReadProperty(unit, QStringLiteral("org.freedesktop.systemd1.Timer"),
                                  QStringLiteral("Result"), [this](const QString& result) {
                                    // Done and gone without a failure: the moment came
                                    // while the timer was being started.
                                    Refuse(result == QLatin1String("success") ? std::string()
                                                                              : RefusalOf(result));
                                    Next();
                                  });
                   });
    });
  }

  void ReadProperty(const QString& unit, const QString& interface, const QString& name,
                    std::function<void(const QString&)> done) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, unit, kProperties, QStringLiteral("Get"));
    get << interface << name;
    Send(get, [done = std::move(done)](const QDBusMessage& reply) {
      const std::optional<QVariant> value = DecodeBasicVariant(reply);
      done(value && value->metaType() == QMetaType::fromType<QString>() ? value->toString()
                                                                        : QString());
    });
  }

  void Refuse(std::string refusal) {
    if (!refusal.empty() && refusal != Refusal)
      std::fprintf(stderr, "dawnrook: no wake-up: %s\n", refusal.c_str());
    if (refusal == Refusal) return;
    Refusal = std::move(refusal);
    if (StatusChanged) StatusChanged();
  }

  QDBusConnection Bus;
  std::optional<int64_t> Wanted;
  // The moment of the timer we started (waiting, failed or elapsed since).
  std::optional<int64_t> OnManager;
  std::optional<int64_t> Attempted;  // the last start asked for
  bool Unknown = true;               // what the manager holds of our name is not known
  bool Busy = false;                 // a call, a retry or a start job under way
  QString WaitingJob;
  QTimer JobTimeout;
  std::string Refusal;
};

}  // namespace

std::unique_ptr<TWakeBackend> CreateSystemdWake(QDBusConnection bus) {
  return std::make_unique<TSystemdWake>(std::move(bus));
}

#include "wake_systemd.moc"
