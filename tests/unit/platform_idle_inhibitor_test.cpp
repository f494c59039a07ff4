// The idle inhibitor held while an alert rings, against stand-ins of the desktop portal's
// Inhibit and of org.freedesktop.ScreenSaver on a private bus: the portal where it answers
// (the idle flag, the Request closed to release), else the screen saver (its cookie).
#include <gtest/gtest.h>

#include "../support/private_bus.h"
#include "idle_inhibitor_dbus.h"

namespace {

class IdleInhibitor : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Bus.Up()) << "no dbus-daemon"; }
  std::unique_ptr<TIdleInhibitor> Create() {
    Connection = std::make_unique<QDBusConnection>(Bus.Connect());
    return CreateDBusIdleInhibitor(*Connection);
  }
  // Gives the inhibitor time to send what it would (nothing, where a test checks that).
  static void Settle() {
    SpinUntil([] { return false; }, 300);
  }

  TPrivateBus Bus;
  std::unique_ptr<QDBusConnection> Connection;
};

TEST_F(IdleInhibitor, ThePortalTakesItWithTheIdleFlagAndTheRequestIsClosed) {
  ASSERT_TRUE(Bus.StartFakes({"--portal", "--screensaver"}));
  std::unique_ptr<TIdleInhibitor> inhibitor = Create();
  inhibitor->Hold();
  inhibitor->Hold();  // a second ring while the first rings: still one
  ASSERT_TRUE(Bus.WaitForCalls("Inhibit", 1));
  Settle();
  ASSERT_EQ(Bus.Calls("Inhibit").size(), 1u);
  const QJsonObject inhibit = Bus.Calls("Inhibit")[0];
  EXPECT_EQ(inhibit.value("fake").toString(), "portal");
  EXPECT_EQ(inhibit.value("flags").toInt(), 8);
  EXPECT_FALSE(inhibit.value("reason").toString().isEmpty());

  inhibitor->Release();
  ASSERT_TRUE(Bus.WaitForCalls("Close", 1));
  EXPECT_EQ(Bus.Calls("Close")[0].value("handle"), inhibit.value("handle"));
  inhibitor->Release();
  Settle();
  EXPECT_EQ(Bus.Calls("Close").size(), 1u);
  EXPECT_TRUE(Bus.Calls("UnInhibit").empty());
}

TEST_F(IdleInhibitor, WithoutThePortalTheScreenSaverTakesIt) {
  ASSERT_TRUE(Bus.StartFakes({"--screensaver"}));
  std::unique_ptr<TIdleInhibitor> inhibitor = Create();
  // Released before any answer came: taken, then given back at once, not left behind.
  inhibitor->Hold();
  inhibitor->Release();
  ASSERT_TRUE(Bus.WaitForCalls("UnInhibit", 1));
  ASSERT_EQ(Bus.Calls("Inhibit").size(), 1u);
  const QJsonObject inhibit = Bus.Calls("Inhibit")[0];
  EXPECT_EQ(inhibit.value("fake").toString(), "screensaver");
  EXPECT_EQ(inhibit.value("application").toString(), "Dawnrook");
  EXPECT_EQ(Bus.Calls("UnInhibit")[0].value("cookie"), inhibit.value("cookie"));
  EXPECT_TRUE(Bus.Calls("UnInhibit")[0].value("known").toBool());

  // The next ring takes it again.
  inhibitor->Hold();
  ASSERT_TRUE(Bus.WaitForCalls("Inhibit", 2));
  inhibitor->Release();
  ASSERT_TRUE(Bus.WaitForCalls("UnInhibit", 2));
}

TEST_F(IdleInhibitor, WithNeitherNothingBreaks) {
  std::unique_ptr<TIdleInhibitor> inhibitor = Create();
  inhibitor->Hold();
  Settle();
  inhibitor->Release();
  inhibitor->Hold();
  Settle();
  ASSERT_TRUE(Bus.StartFakes({"--screensaver"}));
  // A later ring finds the screen saver that came meanwhile.
  inhibitor->Release();
  inhibitor->Hold();
  ASSERT_TRUE(Bus.WaitForCalls("Inhibit", 1));
}

}  // namespace
