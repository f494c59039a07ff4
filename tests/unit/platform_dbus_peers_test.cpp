// The D-Bus clients against peers that answer wrongly or speak out of turn, on a private bus:
// a portal whose Response has other types, a connection that is not the service's owner
// sending its signals, and a flood of announcements from the tray's watcher.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <atomic>
#include <mutex>

#include "../support/private_bus.h"
#include "hotkey.h"
#include "hotkey_portal.h"
#include "tray_watcher.h"

// An (i, s) pair: what a broken portal may send where a(sa{sv}) belongs.
struct TIntString {
  int Number = 0;
  QString Text;
};
Q_DECLARE_METATYPE(TIntString)
Q_DECLARE_METATYPE(QList<TIntString>)

QDBusArgument& operator<<(QDBusArgument& argument, const TIntString& value) {
  argument.beginStructure();
  argument << value.Number << value.Text;
  argument.endStructure();
  return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, TIntString& value) {
  argument.beginStructure();
  argument >> value.Number >> value.Text;
  argument.endStructure();
  return argument;
}

// A shortcut as the portal lists it: (s, a{sv}).
struct TShortcutEntry {
  QString Id;
  QVariantMap Info;
};
Q_DECLARE_METATYPE(TShortcutEntry)
Q_DECLARE_METATYPE(QList<TShortcutEntry>)

QDBusArgument& operator<<(QDBusArgument& argument, const TShortcutEntry& value) {
  argument.beginStructure();
  argument << value.Id << value.Info;
  argument.endStructure();
  return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, TShortcutEntry& value) {
  argument.beginStructure();
  argument >> value.Id >> value.Info;
  argument.endStructure();
  return argument;
}

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// A service in the test process: every method call to its connection goes to Handle, which
// may run on Qt's D-Bus thread (so it only answers and counts).
class TStandIn : public QDBusVirtualObject {
 public:
  std::function<void(const QDBusMessage&, const QDBusConnection&)> Handle;
  QString introspect(const QString&) const override { return QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    Handle(message, connection);
    return true;
  }
};

class DBusPeers : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Bus.Up()) << "no dbus-daemon";
    qDBusRegisterMetaType<TIntString>();
    qDBusRegisterMetaType<QList<TIntString>>();
    qDBusRegisterMetaType<TShortcutEntry>();
    qDBusRegisterMetaType<QList<TShortcutEntry>>();
  }
  // A connection of its own that owns name and serves path with handle.
  QDBusConnection Serve(const QString& name, const QString& path,
                        std::function<void(const QDBusMessage&, const QDBusConnection&)> handle) {
    QDBusConnection connection = Bus.Connect();
    auto standIn = std::make_unique<TStandIn>();
    standIn->Handle = std::move(handle);
    EXPECT_TRUE(connection.registerVirtualObject(path, standIn.get()));
    EXPECT_TRUE(connection.registerService(name));
    StandIns.push_back(std::move(standIn));
    return connection;
  }

  TPrivateBus Bus;
  std::vector<std::unique_ptr<TStandIn>> StandIns;
};

// The request object of a portal call, where the caller expects it.
QString RequestPath(const QDBusMessage& call) {
  const QVariantMap options = qdbus_cast<QVariantMap>(call.arguments().last());
  QString sender = call.service().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
      .arg(sender, options.value(QStringLiteral("handle_token")).toString());
}

QDBusMessage RequestReply(const QDBusMessage& call) {
  return call.createReply(QVariant::fromValue(QDBusObjectPath(RequestPath(call))));
}

// The Response of a portal request.
QDBusMessage ResponseTo(const QDBusMessage& call, const QList<QVariant>& arguments) {
  QDBusMessage response =
      QDBusMessage::createSignal(RequestPath(call), kRequest, QStringLiteral("Response"));
  response.setArguments(arguments);
  return response;
}

// An a{sv}: each value goes into a variant of its own.
QVariant Dict(const QVariantMap& map) {
  return QVariant::fromValue(map);
}

QVariantMap WithWrongShortcuts() {
  return {{QStringLiteral("shortcuts"),
           QVariant::fromValue(
               QList<TIntString>{{1, QStringLiteral("silence")}, {2, QStringLiteral("x")}})}};
}

struct TPortalCase {
  const char* Name;
  QList<QVariant> SessionResponse;  // to CreateSession, once the session path is filled in
  QList<QVariant> BindResponse;
  THotKeyPortal::TState Expected;
};

TEST_F(DBusPeers, APortalAnsweringWithOtherTypesIsAFailureNotACrash) {
  const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/s");
  const QVariantMap goodSession{{QStringLiteral("session_handle"), session}};
  const std::vector<TPortalCase> cases = {
      {"session answer (s, ai)",
       {QStringLiteral("zero"), QVariant::fromValue(QList<int>{1, 2, 3})},
       {},
       THotKeyPortal::TState::Unavailable},
      {"session answer with one argument", {0u}, {}, THotKeyPortal::TState::Unavailable},
      {"session handle of another type",
       {0u, Dict({{QStringLiteral("session_handle"), 7}})},
       {},
       THotKeyPortal::TState::Unavailable},
      {"shortcuts as a(is)",
       {0u, Dict(goodSession)},
       {0u, Dict(WithWrongShortcuts())},
       THotKeyPortal::TState::Bound},
      {"bind answer (u, as)",
       {0u, Dict(goodSession)},
       {0u, QStringList{QStringLiteral("shortcuts")}},
       THotKeyPortal::TState::Unavailable},
  };
  for (const TPortalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::atomic<int> binds{0};
    QDBusConnection portal = Serve(
        kPortal, kPortalPath, [&](const QDBusMessage& call, const QDBusConnection& connection) {
          if (call.member() == QLatin1String("Get")) {
            connection.send(call.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return;
          }
          if (call.interface() != kShortcuts) {
            connection.send(call.createReply());
            return;
          }
          const bool bind = call.member() == QLatin1String("BindShortcuts");
          if (bind) ++binds;
          connection.send(RequestReply(call));
          connection.send(ResponseTo(call, bind ? c.BindResponse : c.SessionResponse));
        });
    QDBusConnection program = Bus.Connect();
    THotKeyPortal hotKey(program, nullptr, QStringLiteral("org.dawnrook.Test"));
    hotKey.SetPreferredTrigger(QStringLiteral("CTRL+ALT+s"));
    EXPECT_TRUE(SpinUntil([&] { return hotKey.State() == c.Expected; }))
        << "state " << static_cast<int>(hotKey.State());
    EXPECT_TRUE(hotKey.Trigger().isEmpty());
    portal.unregisterService(kPortal);
    SpinUntil([&] { return hotKey.State() == THotKeyPortal::TState::Unavailable; });
  }
}

TEST_F(DBusPeers, PortalSignalsCountOnlyFromThePortalsOwner) {
  const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/s");
  QDBusConnection intruder = Bus.Connect();
  std::atomic<bool> answer{false};
  QDBusMessage pendingSession;
  std::mutex lock;
  QDBusConnection portal =
      Serve(kPortal, kPortalPath, [&](const QDBusMessage& call, const QDBusConnection& connection) {
        if (call.member() == QLatin1String("Get")) {
          connection.send(call.createReply(QVariant::fromValue(QDBusVariant(1u))));
          return;
        }
        if (call.interface() != kShortcuts) {
          connection.send(call.createReply());
          return;
        }
        connection.send(RequestReply(call));
        if (call.member() == QLatin1String("CreateSession")) {
          // Another connection answers first, with a session of its own.
          intruder.send(ResponseTo(call, {0u, Dict({{QStringLiteral("session_handle"),
                                                     QStringLiteral("/intruder/session")}})}));
          std::lock_guard<std::mutex> hold(lock);
          pendingSession = call;
          answer = true;
          return;
        }
        const QList<TShortcutEntry> bound = {
            {QStringLiteral("silence"),
             {{QStringLiteral("trigger_description"), QStringLiteral("Ctrl+Alt+S")}}}};
        connection.send(ResponseTo(
            call, {0u, Dict({{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}})}));
      });
  QDBusConnection program = Bus.Connect();
  THotKeyPortal hotKey(program, nullptr, QStringLiteral("org.dawnrook.Test"));
  int fired = 0;
  hotKey.OnHotKey = [&](int) { ++fired; };
  hotKey.SetPreferredTrigger(QStringLiteral("CTRL+ALT+s"));
  ASSERT_TRUE(SpinUntil([&] { return answer.load(); }));
  SpinUntil([] { return false; }, 300);
  // The intruder's answer was not taken for the portal's.
  EXPECT_EQ(hotKey.State(), THotKeyPortal::TState::Asking);
  {
    std::lock_guard<std::mutex> hold(lock);
    portal.send(
        ResponseTo(pendingSession, {0u, Dict({{QStringLiteral("session_handle"), session}})}));
  }
  ASSERT_TRUE(SpinUntil([&] { return hotKey.State() == THotKeyPortal::TState::Bound; }));
  EXPECT_EQ(hotKey.Trigger(), QStringLiteral("Ctrl+Alt+S"));

  // An activation of the bound shortcut while the key is armed: only the portal's counts.
  ASSERT_TRUE(hotKey.RegisterHotKey(1, 0, 0x53));
  const auto activated = [&](QDBusConnection& from) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kPortalPath, kShortcuts, QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session)) << QStringLiteral("silence")
           << qulonglong(1) << QVariantMap();
    from.send(signal);
  };
  activated(intruder);
  SpinUntil([] { return false; }, 300);
  EXPECT_EQ(fired, 0);
  activated(portal);
  EXPECT_TRUE(SpinUntil([&] { return fired == 1; }));
  // One of other types from the portal itself is ignored.
  QDBusMessage wrong =
      QDBusMessage::createSignal(kPortalPath, kShortcuts, QStringLiteral("Activated"));
  wrong << session << QStringLiteral("silence");
  portal.send(wrong);
  SpinUntil([] { return false; }, 300);
  EXPECT_EQ(fired, 1);
}

// What a StatusNotifierWatcher was asked.
struct TWatcherCounts {
  std::atomic<int> Introspects{0};
  std::atomic<int> Gets{0};
};

TEST_F(DBusPeers, TrayAnnouncementsCountOnlyFromTheWatcherAndAreCoalesced) {
  TWatcherCounts counts;
  QDBusConnection watcher =
      Serve(kWatcher, QStringLiteral("/StatusNotifierWatcher"),
            [&counts](const QDBusMessage& call, const QDBusConnection& connection) {
              if (call.member() == QLatin1String("Introspect")) {
                ++counts.Introspects;
                connection.send(call.createReply(QStringLiteral(
                    "<node><interface name=\"org.kde.StatusNotifierWatcher\">"
                    "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                    "</interface></node>")));
              } else {
                ++counts.Gets;
                connection.send(call.createReply(QVariant::fromValue(QDBusVariant(true))));
              }
            });
  QDBusConnection program = Bus.Connect();
  TTrayHostWatcher host(program);
  ASSERT_TRUE(SpinUntil([&] { return host.HostPresent(); }));
  ASSERT_EQ(counts.Introspects.load(), 1);

  const auto announce = [](QDBusConnection& from, int times) {
    for (int i = 0; i < times; ++i)
      from.send(QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                           QStringLiteral("StatusNotifierHostRegistered")));
  };
  QDBusConnection intruder = Bus.Connect();
  announce(intruder, 500);
  SpinUntil([] { return false; }, 500);
  EXPECT_EQ(counts.Introspects.load(), 1) << "asked for an intruder's announcement";

  announce(watcher, 500);
  ASSERT_TRUE(SpinUntil([&] { return counts.Introspects.load() >= 2; }));
  SpinUntil([] { return false; }, 500);
  // One question for the first, at most one more for all that came while it was out.
  EXPECT_LE(counts.Introspects.load(), 3);
  EXPECT_TRUE(host.HostPresent());
}

TEST_F(DBusPeers, ATrayWatcherAnsweringWithOtherTypesHasNoHost) {
  std::atomic<int> questions{0};
  QDBusConnection watcher =
      Serve(kWatcher, QStringLiteral("/StatusNotifierWatcher"),
            [&](const QDBusMessage& call, const QDBusConnection& connection) {
              ++questions;
              if (call.member() == QLatin1String("Introspect"))
                connection.send(call.createReply(QStringLiteral("IsStatusNotifierHostRegistered")));
              else  // "true" as a string, not a bool
                connection.send(
                    call.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("true")))));
            });
  QDBusConnection program = Bus.Connect();
  TTrayHostWatcher host(program);
  ASSERT_TRUE(SpinUntil([&] { return questions.load() >= 2; }));
  SpinUntil([] { return false; }, 300);
  EXPECT_FALSE(host.HostPresent());
}

}  // namespace
