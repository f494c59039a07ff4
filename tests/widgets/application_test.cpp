// An exception that escapes an event handler: the standard error box, and the loop goes on.
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

#include "fakes.h"
#include "gtest/gtest.h"

namespace {

class TThrower : public QObject {
 public:
  bool Std = true;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    if (Std) throw std::runtime_error("Disk on fire");
    throw 42;
  }
};

TEST(Application, EscapedExceptionShowsTheStandardBox) {
  for (bool isStd : {true, false}) {
    TThrower thrower;
    thrower.Std = isStd;
    TAnsweredBox box;
    AnswerNextMessageBox(QMessageBox::Ok, &box);
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_TRUE(box.Seen);
    EXPECT_EQ(box.Caption, "Dawnrook");
    EXPECT_EQ(box.Text, isStd ? "Disk on fire" : "");
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
  }
  // The loop goes on delivering events.
  bool later = false;
  QTimer::singleShot(0, [&later] { later = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(later);
}

}  // namespace
