// The commands a later start or D-Bus sends: Silence and Snooze say whether an alert rang;
// Show, Configure and Quit go to the views as signals.
#include <QSignalSpy>

#include "engine_fixture.h"

namespace {

class Commands : public EngineTest {
 protected:
  void SetUp() override { Create(); }
};

TEST_F(Commands, SilenceStopsARingingAlertAndSaysWhetherOneRang) {
  EXPECT_FALSE(Engine->RunCommand(TCommand::Silence));
  Ring();
  ASSERT_EQ(Sound.Current(), SoundFile("ring_2.wav"));
  Ringer().Timer1Timer();
  EXPECT_TRUE(Engine->RunCommand(TCommand::Silence));
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(Ringer().TrayFrame(), 4);
  EXPECT_TRUE(HotKeys.Registered.empty());
  EXPECT_FALSE(Engine->RunCommand(TCommand::Silence));
}

TEST_F(Commands, SnoozeSilencesARingingAlertAndSaysWhetherOneRang) {
  EXPECT_FALSE(Engine->RunCommand(TCommand::Snooze));
  EXPECT_EQ(SnoozedUntil(), "");
  Ring();
  EXPECT_TRUE(Engine->RunCommand(TCommand::Snooze));
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(SnoozedUntil(), "07:39");
  EXPECT_FALSE(Engine->RunCommand(TCommand::Snooze));
  EXPECT_EQ(SnoozedUntil(), "07:39");
}

TEST_F(Commands, ShowConfigureAndQuitAskTheViewsAndTouchNothingElse) {
  struct TCase {
    TCommand Command;
    void (TAlarmEngine::*Signal)();
  };
  const TCase cases[] = {
      {TCommand::Show, &TAlarmEngine::ShowRequested},
      {TCommand::Configure, &TAlarmEngine::ConfigureRequested},
      {TCommand::Quit, &TAlarmEngine::QuitRequested},
  };
  Ring();
  const std::string config = ReadConfig();
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Command));
    QSignalSpy show(Engine.get(), &TAlarmEngine::ShowRequested);
    QSignalSpy configure(Engine.get(), &TAlarmEngine::ConfigureRequested);
    QSignalSpy quit(Engine.get(), &TAlarmEngine::QuitRequested);
    EXPECT_TRUE(Engine->RunCommand(c.Command));
    EXPECT_EQ(show.count(), c.Signal == &TAlarmEngine::ShowRequested ? 1 : 0);
    EXPECT_EQ(configure.count(), c.Signal == &TAlarmEngine::ConfigureRequested ? 1 : 0);
    EXPECT_EQ(quit.count(), c.Signal == &TAlarmEngine::QuitRequested ? 1 : 0);
    // Show and Configure leave the alert ringing; Quit, the user's own end, answers it. Nothing
    // is written.
    EXPECT_EQ(Ringer().Alerting(), c.Command != TCommand::Quit);
    EXPECT_EQ(ReadConfig(), config);
  }
}

}  // namespace
