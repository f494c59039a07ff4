// The views with the German translation the program ships: the captions in German, the texts
// the pure rules make in English (weekday letters, the hot key) shown in German, and what the
// store keeps still the English stored form; what the engine says (its notifications, the
// tray's tooltip, the mixer's stream) in German too.
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include "view_fixture.h"

namespace {

class Translated : public ViewTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(German.load(QStringLiteral(DAWNROOK_OUT_DIR "/translations/dawnrook_de.qm")));
    QCoreApplication::installTranslator(&German);
    MakeSoundFiles();
    WriteConfig(
        "[Additional]\r\nHotKey=3088\r\n[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n"
        "0DOF=0010010\r\n0Enabled=1\r\n");
    Start();
  }
  void TearDown() override { QCoreApplication::removeTranslator(&German); }
  QTranslator German;
};

TEST_F(Translated, CaptionsAndTheRulesTextsShowInGermanWhileTheStoreKeepsItsForms) {
  TF_Config& c = Dialog();
  EXPECT_EQ(c.windowTitle(), "Dawnrook-Einstellungen");
  EXPECT_EQ(c.PageControl1->tabText(0), "Allgemein");
  EXPECT_EQ(c.Button3->text(), "NEU");
  EXPECT_EQ(c.CheckBox13->text(), "DI");
  EXPECT_EQ(c.Edit1->text(), "Strg + Alt + X");
  EXPECT_NE(MenuItem(QStringLiteral("Beenden")), nullptr);

  // The list shows Tuesday and Friday in German; the store keeps "TU FR ".
  QTreeWidgetItem* wake = c.ListView1->topLevelItem(0);
  EXPECT_EQ(wake->text(2), "DI FR ");
  c.ListView1->setCurrentItem(wake);
  wake->setSelected(true);
  c.ListView1Click();
  c.Button2Click();  // Apply writes the list back
  EXPECT_EQ(Store->Settings().Alarms.at(0).DaysText, "TU FR ");
  EXPECT_EQ(Store->Settings().Alarms.at(0).DayMask, "0010010");

  // ADD and OK keep working on the German captions.
  c.Button3Click();
  EXPECT_EQ(c.Button3->text(), "OK");
  c.Button3Click();
  EXPECT_EQ(c.Button3->text(), "NEU");
  EXPECT_EQ(Store->Settings().Alarms.size(), 2u);

  // The clock's weekday: a Tuesday.
  Time.Set(2026, 12, 15, 7, 30, 0);
  Tick();
  EXPECT_EQ(qobject_cast<QLabel*>(Part("DayLabel"))->text(), "DI");
}

TEST_F(Translated, TheNotificationsTheTooltipAndTheStreamSpeakGerman) {
  Engine->Alert().StartAlert({Occurrence("Wake", "07:30", 10), Occurrence("Tea", "07:20", 1)});
  ASSERT_EQ(Notifier.Of("alert").size(), 1u);
  EXPECT_EQ(Notifier.Of("alert")[0].Summary, "Wake, Tea");
  EXPECT_EQ(Notifier.Of("alert")[0].Body,
            "07:30 \u2014 10 Minuten zu sp\u00e4t, 07:20 \u2014 1 Minute zu sp\u00e4t");
  EXPECT_EQ(Sound.Streams.back().Name, "Wecker: Wake, Tea");
  Sound.Answer(TAudibility::Muted);
  const std::string silent = "Ton ist stummgeschaltet: Wake, Tea klingelt lautlos";
  EXPECT_EQ(Notifier.Of("alert").back().Body.substr(Notifier.Of("alert").back().Body.find('\n')),
            "\n" + silent);
  EXPECT_NE(Engine->Alert().ToolTip().find(silent), std::string::npos);
  Engine->Alert().StopAlert();

  // Snoozed on Monday, then asleep until Wednesday: the snooze and Tuesday's alarm are
  // missed, named with their German weekdays.
  Tick();
  Engine->Alert().StartAlert({Occurrence("Wake")});
  Notifier.OnAction("snooze");
  EXPECT_EQ(Engine->Alert().ToolTip(),
            "Quorvane  Dawnrook\nAls N\u00e4chstes: Wake (schlummert), Mo 07:39, in 10 Min.\n"
            "Schlummert bis 07:39");
  ASSERT_FALSE(Notifier.Of("snoozed").empty());
  EXPECT_EQ(Notifier.Of("snoozed").back().Summary, "Wake schlummert bis 07:39");
  EXPECT_EQ(Notifier.Of("snoozed").back().Body, "dismiss Verwerfen");
  Time.Pass(2 * 86400);
  Tick();
  ASSERT_EQ(Notifier.Of("missed").size(), 1u);
  EXPECT_EQ(Notifier.Of("missed")[0].Summary,
            "Verpasst: Wake (Di 07:30), Wake, geschlummert (Mo 07:39)");
}

TEST_F(Translated, AnAlarmWithoutDaysReadsOnceInGermanAndIsKeptAsOnce) {
  TF_Config& c = Dialog();
  QTreeWidgetItem* wake = c.ListView1->topLevelItem(0);
  c.ListView1->setCurrentItem(wake);
  wake->setSelected(true);
  c.ListView1Click();
  c.CheckBox13->setChecked(false);  // Tuesday and Friday off: no day left
  c.CheckBox16->setChecked(false);
  c.Button2Click();
  EXPECT_EQ(c.ListView1->topLevelItem(0)->text(2), "einmal");
  EXPECT_EQ(Store->Settings().Alarms.at(0).DaysText, "once");
}

}  // namespace
