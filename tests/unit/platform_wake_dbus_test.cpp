// Waking the machine through a desktop service, against stand-ins that speak the services'
// interfaces on a private bus: KDE's power manager (scheduleWakeup, clearWakeup, its
// wakeupCallback), the user's systemd manager (a transient WakeSystem= timer, stopped to
// re-arm; one that fails the timer), and neither.
#include <gtest/gtest.h>

#include <QJsonArray>

#include <ctime>

#include "../support/private_bus.h"
#include "wake_dbus.h"

namespace {

const char kCallbackPath[] = "/org/dawnrook/Dawnrook/Wake";
// A whole minute three days ahead, and later moments: the power manager refuses the past.
const int64_t kMoment = (time(nullptr) / 60 + 3 * 1440) * 60;

// The calendar time the timer unit is given for a moment.
QString Calendar(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return QString::fromLatin1(text);
}

class DBusWake : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Bus.Up()) << "no dbus-daemon"; }

  // The port on its own connection, once it has chosen its service.
  std::unique_ptr<TWakePort> Create() {
    Connection = std::make_unique<QDBusConnection>(Bus.Connect());
    std::unique_ptr<TWakePort> wake = CreateDBusWake(*Connection);
    wake->OnStatusChanged = [this] { ++StatusChanges; };
    SpinUntil([&] { return StatusChanges > 0; });
    return wake;
  }

  static QJsonObject Properties(const QJsonObject& start) {
    return start.value(QStringLiteral("properties")).toObject();
  }

  TPrivateBus Bus;
  std::unique_ptr<QDBusConnection> Connection;
  int StatusChanges = 0;
};

// An array of one element. Braces around a single array would copy it under some compilers
// instead of nesting it.
QJsonArray OneOf(const QJsonValue& element) {
  QJsonArray array;
  array.append(element);
  return array;
}

TEST_F(DBusWake, ThePowerManagerHoldsOneWakeUpAndCallsUsBack) {
  ASSERT_TRUE(Bus.StartFakes({"--kde", "--systemd", "arm"}));
  std::unique_ptr<TWakePort> wake = Create();
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the desktop's power manager"}));

  wake->Arm(kMoment);
  ASSERT_TRUE(Bus.WaitForCalls("scheduleWakeup", 1));
  QJsonObject first = Bus.Calls("scheduleWakeup")[0];
  EXPECT_EQ(first.value("service").toString(), Connection->baseService());
  EXPECT_EQ(first.value("path").toString(), kCallbackPath);
  EXPECT_EQ(first.value("timestamp").toInteger(), kMoment);

  // A new moment: the old cookie is cleared before the new wake-up is scheduled.
  wake->Arm(kMoment + 3600);
  ASSERT_TRUE(Bus.WaitForCalls("scheduleWakeup", 2));
  ASSERT_EQ(Bus.Calls("clearWakeup").size(), 1u);
  EXPECT_EQ(Bus.Calls("clearWakeup")[0].value("cookie"), first.value("cookie"));
  EXPECT_TRUE(Bus.Calls("clearWakeup")[0].value("known").toBool());
  EXPECT_EQ(Bus.Calls("scheduleWakeup")[1].value("timestamp").toInteger(), kMoment + 3600);
  EXPECT_TRUE(Bus.Calls("StartTransientUnit").empty()) << "the systemd manager was used too";

  // The wake-up comes due: the manager reaches our object, and the spent cookie is not
  // cleared again.
  const QDBusMessage fired =
      Bus.CallFake("org.kde.Solid.PowerManagement", "/org/kde/Solid/PowerManagement",
                   "org.dawnrook.Fake", "FireWakeup");
  ASSERT_EQ(fired.type(), QDBusMessage::ReplyMessage) << fired.errorMessage().toStdString();
  ASSERT_EQ(Bus.Calls("wakeupCallback").size(), 1u);
  EXPECT_EQ(Bus.Calls("wakeupCallback")[0].value("outcome").toString(), "delivered");
  wake->Disarm();
  wake->Arm(kMoment + 7200);
  ASSERT_TRUE(Bus.WaitForCalls("scheduleWakeup", 3));
  EXPECT_EQ(Bus.Calls("clearWakeup").size(), 1u) << "a spent cookie was cleared";

  // The program ends: the wake-up is cleared before the port is gone.
  wake->DisarmBeforeExit();
  ASSERT_EQ(Bus.Calls("clearWakeup").size(), 2u);
  EXPECT_EQ(Bus.Calls("clearWakeup")[1].value("cookie"),
            Bus.Calls("scheduleWakeup")[2].value("cookie"));
}

TEST_F(DBusWake, TheUserManagerHoldsOneTransientTimerAndStopsItToReArm) {
  ASSERT_TRUE(Bus.StartFakes({"--systemd", "arm"}));
  std::unique_ptr<TWakePort> wake = Create();
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the user's systemd timers"}));
  // A timer a crashed run left is stopped first.
  ASSERT_TRUE(Bus.WaitForCalls("ResetFailedUnit", 1));
  ASSERT_EQ(Bus.Calls("StopUnit").size(), 1u);
  EXPECT_EQ(Bus.Calls("StopUnit")[0].value("name").toString(), "dawnrook-wake.timer");

  wake->Arm(kMoment);
  ASSERT_TRUE(Bus.WaitForCalls("state", 1));
  const QJsonObject start = Bus.Calls("StartTransientUnit")[0];
  EXPECT_EQ(start.value("name").toString(), "dawnrook-wake.timer");
  const QJsonObject timer = Properties(start);
  EXPECT_EQ(timer.value("TimersCalendar").toArray(),
            OneOf(QJsonArray{"OnCalendar", Calendar(kMoment)}));
  EXPECT_EQ(timer.value("WakeSystem"), QJsonValue(true));
  EXPECT_EQ(timer.value("AccuracyUSec"), QJsonValue(1000000));
  EXPECT_EQ(timer.value("Persistent"), QJsonValue(false));
  EXPECT_EQ(timer.value("RemainAfterElapse"), QJsonValue(false));
  const QJsonArray aux = start.value("aux").toArray();
  ASSERT_EQ(aux.size(), 1);
  EXPECT_EQ(aux[0].toArray()[0].toString(), "dawnrook-wake.service");
  EXPECT_EQ(aux[0].toArray()[1].toObject().value("ExecStart").toArray(),
            OneOf(QJsonArray{"/bin/true", OneOf("/bin/true"), false}));
  EXPECT_EQ(Bus.Calls("state")[0].value("active").toString(), "active");

  // Re-armed: stopped, then started anew at the new moment; at most one timer of our name.
  wake->Arm(kMoment + 60);
  ASSERT_TRUE(Bus.WaitForCalls("state", 2));
  EXPECT_EQ(Bus.Calls("StopUnit").size(), 2u);
  ASSERT_EQ(Bus.Calls("StartTransientUnit").size(), 2u);
  EXPECT_EQ(Properties(Bus.Calls("StartTransientUnit")[1]).value("TimersCalendar").toArray(),
            OneOf(QJsonArray{"OnCalendar", Calendar(kMoment + 60)}));
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the user's systemd timers"}));

  wake->Disarm();
  ASSERT_TRUE(Bus.WaitForCalls("StopUnit", 3));
  ASSERT_TRUE(Bus.WaitForCalls("ResetFailedUnit", 3));
  SpinUntil([] { return false; }, 300);  // its answer comes back
  // Nothing left to stop at the end.
  wake->DisarmBeforeExit();
  EXPECT_EQ(Bus.Calls("StopUnit").size(), 3u);
  EXPECT_EQ(Bus.Calls("StartTransientUnit").size(), 2u);

  // Armed, then the program ends at once: the stop is sent before it returns.
  wake->Arm(kMoment + 120);
  ASSERT_TRUE(Bus.WaitForCalls("StartTransientUnit", 3));
  wake->DisarmBeforeExit();
  EXPECT_EQ(Bus.Calls("StopUnit").size(), 4u);
}

TEST_F(DBusWake, AManagerThatMayNotWakeTheMachineFailsTheTimerAndTheStatusSaysSo) {
  ASSERT_TRUE(Bus.StartFakes({"--systemd", "refuse"}));
  std::unique_ptr<TWakePort> wake = Create();
  EXPECT_TRUE(wake->Status().Available);
  const int before = StatusChanges;
  wake->Arm(kMoment);
  ASSERT_TRUE(SpinUntil([&] { return !wake->Status().Available; }));
  EXPECT_EQ(wake->Status().Text,
            "not available here: the user's systemd manager may not wake the computer");
  EXPECT_GT(StatusChanges, before);
  ASSERT_EQ(Bus.Calls("StartTransientUnit").size(), 1u);

  // A later moment is tried again; the failed unit is stopped and reset first.
  wake->Arm(kMoment + 60);
  ASSERT_TRUE(Bus.WaitForCalls("StartTransientUnit", 2));
  ASSERT_TRUE(Bus.WaitForCalls("state", 2));
  EXPECT_EQ(Bus.Calls("state")[1].value("result").toString(), "resources");
  EXPECT_GE(Bus.Calls("ResetFailedUnit").size(), 2u);
  SpinUntil([] { return false; }, 300);
  EXPECT_EQ(Bus.Calls("StartTransientUnit").size(), 2u) << "the refused moment is asked again";
  EXPECT_FALSE(wake->Status().Available);
}

TEST_F(DBusWake, ATimerWhoseMomentCameWhileItStartedIsNoRefusal) {
  ASSERT_TRUE(Bus.StartFakes({"--systemd", "arm"}));
  std::unique_ptr<TWakePort> wake = Create();
  wake->Arm(time(nullptr) - 1);
  ASSERT_TRUE(Bus.WaitForCalls("state", 1));
  EXPECT_EQ(Bus.Calls("state")[0].value("active").toString(), "inactive");
  SpinUntil([] { return false; }, 300);  // the unit's state is read
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the user's systemd timers"}));
  // The next moment is armed as usual.
  wake->Arm(kMoment);
  ASSERT_TRUE(Bus.WaitForCalls("state", 2));
  EXPECT_EQ(Bus.Calls("state")[1].value("active").toString(), "active");
}

TEST_F(DBusWake, WithNeitherServiceItSaysWhy) {
  std::unique_ptr<TWakePort> wake = Create();
  EXPECT_EQ(wake->Status(),
            (TWakeStatus{false, "not available here: the session may not wake the computer"}));
  wake->Arm(kMoment);  // nothing to hold it: no harm either
  wake->DisarmBeforeExit();

  // Without a bus at all, the same.
  std::unique_ptr<TWakePort> none = CreateDBusWake(QDBusConnection(QStringLiteral("no-bus")));
  EXPECT_EQ(none->Status(), wake->Status());
}

TEST_F(DBusWake, APowerManagerThatComesLaterTakesOverFromTheUserManager) {
  ASSERT_TRUE(Bus.StartFakes({"--systemd", "arm"}));
  std::unique_ptr<TWakePort> wake = Create();
  wake->Arm(kMoment);
  ASSERT_TRUE(Bus.WaitForCalls("state", 1));
  const int before = StatusChanges;
  ASSERT_TRUE(Bus.StartFakes({"--kde"}));
  ASSERT_TRUE(Bus.WaitForCalls("scheduleWakeup", 1));
  EXPECT_EQ(Bus.Calls("scheduleWakeup")[0].value("timestamp").toInteger(), kMoment);
  // The timer is taken back, so that one request is left.
  ASSERT_TRUE(Bus.WaitForCalls("StopUnit", 2));
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the desktop's power manager"}));
  EXPECT_GT(StatusChanges, before);
}

}  // namespace
