// The idle inhibitor held while an alert rings, against stand-ins of GNOME's session manager,
// the desktop portal's Inhibit and org.freedesktop.ScreenSaver on a private bus: GNOME's with
// the app id where it runs (checked with IsInhibited), else the portal (the idle flag, the
// Request closed to release), else the screen saver (its cookie); held only when taken.
#include <gtest/gtest.h>

#include "../support/private_bus.h"
#include "idle_inhibitor_dbus.h"

namespace {

class IdleInhibitor : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Bus.Up()) << "no dbus-daemon"; }
  std::unique_ptr<TIdleInhibitor> Create() {
    Connection = std::make_unique<QDBusConnection>(Bus.Connect());
    return CreateDBusIdleInhibitor(*Connection, QStringLiteral("org.dawnrook.Dawnrook"));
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
  inhibitor->Hold();                  // a second ring while the first rings: still one
  EXPECT_FALSE(inhibitor->IsHeld());  // not before the portal has answered
  ASSERT_TRUE(Bus.WaitForCalls("Inhibit", 1));
  ASSERT_TRUE(SpinUntil([&] { return inhibitor->IsHeld(); }));
  Settle();
  ASSERT_EQ(Bus.Calls("Inhibit").size(), 1u);
  const QJsonObject inhibit = Bus.Calls("Inhibit")[0];
  EXPECT_EQ(inhibit.value("fake").toString(), "portal");
  EXPECT_EQ(inhibit.value("flags").toInt(), 8);
  EXPECT_FALSE(inhibit.value("reason").toString().isEmpty());

  inhibitor->Release();
  ASSERT_TRUE(Bus.WaitForCalls("Close", 1));
  EXPECT_EQ(Bus.Calls("Close")[0].value("handle"), inhibit.value("handle"));
  EXPECT_TRUE(SpinUntil([&] { return !inhibitor->IsHeld(); }));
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
  EXPECT_TRUE(SpinUntil([&] { return !inhibitor->IsHeld(); }));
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

TEST_F(IdleInhibitor, GnomesSessionManagerTakesItWithTheAppIdAndSaysItIsInhibited) {
  // The portal is there too: on GNOME it would answer 0 and hold nothing.
  ASSERT_TRUE(Bus.StartFakes({"--gnome-session", "takes", "--portal"}));
  std::unique_ptr<TIdleInhibitor> inhibitor = Create();
  inhibitor->Hold();
  ASSERT_TRUE(Bus.WaitForCalls("IsInhibited", 1));
  ASSERT_TRUE(SpinUntil([&] { return inhibitor->IsHeld(); }));
  const QJsonObject inhibit = Bus.Calls("Inhibit")[0];
  EXPECT_EQ(inhibit.value("fake").toString(), "gnome");
  EXPECT_EQ(inhibit.value("app_id").toString(), "org.dawnrook.Dawnrook");
  EXPECT_EQ(inhibit.value("flags").toInt(), 8);
  EXPECT_TRUE(Bus.Calls("IsInhibited")[0].value("inhibited").toBool());
  Settle();
  EXPECT_EQ(Bus.Calls("Inhibit").size(), 1u);  // not the portal as well

  inhibitor->Release();
  ASSERT_TRUE(Bus.WaitForCalls("Uninhibit", 1));
  EXPECT_EQ(Bus.Calls("Uninhibit")[0].value("cookie"), inhibit.value("cookie"));
  EXPECT_TRUE(Bus.Calls("Uninhibit")[0].value("known").toBool());
  EXPECT_TRUE(SpinUntil([&] { return !inhibitor->IsHeld(); }));
}

TEST_F(IdleInhibitor, ACookieTheSessionDoesNotHonourIsNotHeld) {
  ASSERT_TRUE(Bus.StartFakes({"--gnome-session", "ignores"}));
  std::unique_ptr<TIdleInhibitor> inhibitor = Create();
  inhibitor->Hold();
  ASSERT_TRUE(Bus.WaitForCalls("IsInhibited", 1));
  // The cookie is given back rather than left with a manager that ignores it.
  ASSERT_TRUE(Bus.WaitForCalls("Uninhibit", 1));
  Settle();
  EXPECT_FALSE(inhibitor->IsHeld());
  // The next ring asks again.
  inhibitor->Release();
  inhibitor->Hold();
  ASSERT_TRUE(Bus.WaitForCalls("IsInhibited", 2));
  EXPECT_FALSE(inhibitor->IsHeld());
}

TEST_F(IdleInhibitor, WithNeitherNothingBreaks) {
  std::unique_ptr<TIdleInhibitor> inhibitor = Create();
  inhibitor->Hold();
  Settle();
  EXPECT_FALSE(inhibitor->IsHeld());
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
