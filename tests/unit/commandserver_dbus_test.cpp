// A later start's D-Bus side against what holds the name on a private session bus: the
// answer is taken only when it has the method's type.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

#include <cstdlib>
#include <functional>

#include "../support/private_bus.h"
#include "command_server.h"
#include "requests.h"

namespace {

// The instance's stand-in: every call is answered with Answer's values. It lives on a thread
// of its own, as the later start's call blocks the test's.
class TInstance : public QDBusVirtualObject {
 public:
  QList<QVariant> Answer;
  QString introspect(const QString&) const override { return QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    connection.send(message.createReply(Answer));
    return true;
  }
};

class CommandClientDBus : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Bus.Up()) << "no dbus-daemon";
    // Before the first use of the session bus in this process.
    setenv("DBUS_SESSION_BUS_ADDRESS", Bus.BusAddress().toLocal8Bit().constData(), 1);
    Instance.moveToThread(&Thread);
    Thread.start();
    Holder = std::make_unique<QDBusConnection>(Bus.Connect());
    ASSERT_TRUE(Holder->registerVirtualObject(QStringLiteral("/org/dawnrook/Dawnrook"), &Instance));
    ASSERT_TRUE(Holder->registerService(QStringLiteral("org.dawnrook.Dawnrook")));
  }

  void TearDown() override {
    Holder->unregisterObject(QStringLiteral("/org/dawnrook/Dawnrook"));
    Thread.quit();
    Thread.wait();
  }

  TPrivateBus Bus;
  QThread Thread;
  TInstance Instance;
  std::unique_ptr<QDBusConnection> Holder;
};

TEST_F(CommandClientDBus, AnAnswerIsTakenOnlyOfTheMethodsType) {
  struct TCase {
    QList<QVariant> Answer;
    std::optional<bool> Ringing;         // what Silence takes
    std::optional<std::string> Listing;  // what List takes
  };
  const TCase cases[] = {
      {{true}, true, std::nullopt},
      {{false}, false, std::nullopt},
      {{QStringLiteral("Wake 07:30")}, std::nullopt, "Wake 07:30"},
      {{QStringLiteral("yes")}, std::nullopt, "yes"},  // a string that reads as true
      {{1}, std::nullopt, std::nullopt},
      {{QStringList{QStringLiteral("Wake")}}, std::nullopt, std::nullopt},
      {{}, std::nullopt, std::nullopt},
      {{true, QStringLiteral("x")}, std::nullopt, std::nullopt},
  };
  TRequest list;
  list.Verb = TVerb::List;
  for (const TCase& c : cases) {
    Instance.Answer = c.Answer;
    const QString what = QDBusMessage().createReply(c.Answer).signature();
    std::string error;
    bool reached = false;
    EXPECT_EQ(SendOverDBus(TCommand::Silence, &error, &reached), c.Ringing) << qPrintable(what);
    EXPECT_TRUE(reached);
    EXPECT_EQ(error.empty(), c.Ringing.has_value()) << qPrintable(what);
    error.clear();
    const std::optional<TReply> reply = SendRequestOverDBus(list, &error, &reached);
    EXPECT_EQ(reply ? std::optional(reply->Text) : std::nullopt, c.Listing) << qPrintable(what);
    EXPECT_EQ(error.empty(), c.Listing.has_value()) << qPrintable(what);
  }
}

}  // namespace
