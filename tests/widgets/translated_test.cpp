// The views with the German translation the program ships: the captions in German, the texts
// the pure rules make in English (weekday letters, the hot key) shown in German, and what the
// store keeps still the English stored form.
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

}  // namespace
