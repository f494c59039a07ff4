// The atom table, and the hot keys where no X server is reachable (the offscreen platform of
// the test environment).
#include <gtest/gtest.h>
#include <QGuiApplication>

#include <memory>

#include "gen_func.h"
#include "hotkey_x11.h"
#include "window_helpers.h"

namespace {

TEST(HotKeyAtoms, SameNameGivesSameAtomWhateverTheCase) {
  auto platform = CreateHotKeyNull();
  const uint16_t atom = platform->GlobalAddAtom("DawnrookAlertAbort");
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(platform->GlobalAddAtom("DawnrookAlertAbort"), atom);
  EXPECT_EQ(platform->GlobalAddAtom("DAWNROOKALERTABORT"), atom);
  EXPECT_NE(platform->GlobalAddAtom("Another"), atom);
}

TEST(HotKeyAtoms, EmptyNameGivesNoAtom) {
  auto platform = CreateHotKeyNull();
  EXPECT_EQ(platform->GlobalAddAtom(""), 0);
  platform->GlobalDeleteAtom(0);  // harmless, as is an atom never handed out
  platform->GlobalDeleteAtom(0xC123);
  EXPECT_NE(platform->GlobalAddAtom("x"), 0);
}

TEST(HotKeyAtoms, AtomLivesUntilItsLastReferenceIsDeleted) {
  auto platform = CreateHotKeyNull();
  const uint16_t atom = platform->GlobalAddAtom("DawnrookAlertAbort");
  EXPECT_EQ(platform->GlobalAddAtom("dawnrookalertabort"), atom);
  platform->GlobalDeleteAtom(atom);
  // One reference left: the number is still taken, and the name still gives it.
  EXPECT_NE(platform->GlobalAddAtom("Other"), atom);
  EXPECT_EQ(platform->GlobalAddAtom("DawnrookAlertAbort"), atom);
  platform->GlobalDeleteAtom(atom);
  platform->GlobalDeleteAtom(atom);
  // Gone: the lowest free number goes to the next new name.
  EXPECT_EQ(platform->GlobalAddAtom("Third"), atom);
}

class HotKeyWithoutX11 : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 3;
    static char name[] = "nullhotkey";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    argc = 3;
    App = new QGuiApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete App;
    App = nullptr;
  }
  static inline QGuiApplication* App = nullptr;
};

TEST_F(HotKeyWithoutX11, FactoryGivesAPlatformThatAcceptsAndNeverFires) {
  ASSERT_EQ(X11Connection(), nullptr);
  auto platform = CreateHotKeyPlatform();
  ASSERT_NE(platform, nullptr);
  int fired = 0;
  platform->OnHotKey = [&fired](int) { ++fired; };
  const uint16_t id = platform->GlobalAddAtom("DawnrookAlertAbort");
  EXPECT_TRUE(platform->RegisterHotKey(id, MOD_CONTROL | MOD_ALT, 'X'));
  // As on X11: an id in use is refused while the first registration stays.
  EXPECT_FALSE(platform->RegisterHotKey(id, 0, 116));
  EXPECT_TRUE(platform->RegisterHotKey(id + 1, 0, 116));
  QCoreApplication::processEvents();
  EXPECT_TRUE(platform->UnregisterHotKey(id));
  EXPECT_FALSE(platform->UnregisterHotKey(id));
  EXPECT_TRUE(platform->RegisterHotKey(id, MOD_CONTROL | MOD_ALT, 'X'));
  EXPECT_EQ(fired, 0);
}

}  // namespace
