// A write of config.cfg refused inside the clock's tick (an alarm without a day switching
// itself off) is said in a box that nothing waits for: the tick returns, the face and the
// next alarm go on while the box is open, and a second refusal does not stack another box.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include "view_fixture.h"

namespace {

class WriteFailed : public ViewTest {
 protected:
  std::vector<QMessageBox*> Boxes() const {
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.push_back(box);
    return boxes;
  }
};

TEST_F(WriteFailed, TheBoxIsShownWithoutStoppingTheTick) {
  MakeSoundFiles();
  WriteConfig(
      "[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n" +
      AlarmsText({{"Once", "07:30", "0000000"}, {"Tea", "07:31"}, {"Later", "07:32", "0000000"}}));
  Start();
  // config.cfg cannot be replaced any more: a folder stands in its place.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(ConfigPath())));
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(ConfigPath())));
  TickAt(7, 29, 59);
  TickAt(7, 30, 0);  // returns although the box is open
  ASSERT_TRUE(Engine->Alert().Alerting());
  EXPECT_FALSE(Store->Settings().Alarms[0].Enabled);
  QTest::qWait(50);
  std::vector<QMessageBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->text().startsWith(QStringLiteral("Unable to write to ")));
  // Nor does it block the clock: a press on the face still silences the alert.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The clock goes on while it is open: the face, and the next alarm at its minute.
  TickAt(7, 31, 0);
  EXPECT_EQ(Engine->Face().Face().TimeText, "07:31");
  EXPECT_EQ(Notifier.Of("alert").back().Summary, "Once, Tea");
  // Another refused write while it is open: still one box.
  TickAt(7, 32, 0);
  EXPECT_FALSE(Store->Settings().Alarms[2].Enabled);
  QTest::qWait(50);
  EXPECT_EQ(Boxes().size(), 1u);
  boxes[0]->accept();
  QTest::qWait(50);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
