// The Options page's "Start at login": it shows whether the login entry exists and writes or
// removes it through the port the desktop layer gives; the entry is no setting of config.cfg.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "config_options.h"
#include "settings_store.h"
#include "view_fixture.h"

namespace {

class OptionsPage : public ViewTest {
 protected:
  void SetUp() override { Start(); }
  // The port over a file of the test's folder; a write is refused while Refuse is set.
  TAutostartPort Port() {
    TAutostartPort port;
    port.File = Entry.toStdString();
    port.Exists = [this] { return QFile::exists(Entry); };
    port.Write = [this](std::string* error) {
      if (Refuse) {
        *error = "Permission denied";
        return false;
      }
      QFile file(Entry);
      return file.open(QIODevice::WriteOnly);
    };
    port.Remove = [this](std::string*) { return QFile::remove(Entry); };
    return port;
  }
  // Opens the dialog on the Options page, with the port given as the program gives it.
  TF_Config& Open(bool withPort = true) {
    if (withPort) Dialog().OptionsPage->SetAutostart(Port());
    TF_Config& c = OpenDialog();
    c.PageControl1->setCurrentWidget(c.OptionsPage);
    return c;
  }
  QCheckBox* Box() { return Dialog().findChild<QCheckBox*>(QStringLiteral("StartAtLogin")); }
  void Click() { QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(6, Box()->height() / 2)); }

  QString Entry = Dir.filePath(QStringLiteral("org.dawnrook.Dawnrook.desktop"));
  bool Refuse = false;
};

TEST_F(OptionsPage, StartAtLoginWritesAndRemovesTheEntry) {
  TF_Config& c = Open();
  ASSERT_TRUE(Box()->isEnabled());
  EXPECT_FALSE(Box()->isChecked());
  Click();
  EXPECT_TRUE(Box()->isChecked());
  EXPECT_TRUE(QFile::exists(Entry));
  Click();
  EXPECT_FALSE(Box()->isChecked());
  EXPECT_FALSE(QFile::exists(Entry));
  c.close();
  EXPECT_EQ(ReadConfig().find("Start"), std::string::npos);
}

TEST_F(OptionsPage, TheBoxShowsWhetherTheEntryExistsEachTimeThePageShows) {
  Open();
  EXPECT_FALSE(Box()->isChecked());
  Dialog().close();
  {
    QFile file(Entry);  // made outside the program
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Open(false);
  EXPECT_TRUE(Box()->isChecked());
}

TEST_F(OptionsPage, WithoutAPortTheBoxStaysDisabled) {
  Open(false);
  EXPECT_FALSE(Box()->isEnabled());
  EXPECT_FALSE(Box()->isChecked());
}

TEST_F(OptionsPage, ARefusedWriteSaysSoAndLeavesTheBoxClear) {
  Open();
  Refuse = true;
  TBoxAnswerer boxes(QMessageBox::Ok);
  Click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Unable to write to " + Entry + "\n\nPermission denied");
  EXPECT_EQ(boxes.Boxes[0].Caption, "Start at login");
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
  EXPECT_FALSE(Box()->isChecked());
}

// A field that means nothing while its option is off is greyed, whether the option changes
// in the store (a load, a command) or in its own control.
TEST_F(OptionsPage, AnOptionsFieldIsGreyedWhileTheOptionIsOff) {
  TF_Config& c = Open();
  struct TCase {
    const char* What;
    std::function<void(bool)> ThroughStore;
    std::function<void(bool)> ThroughControl;
    QWidget* Field;
  };
  const TCase cases[] = {
      {"the start level", [&](bool on) { Store->Set(&TSettings::RiseSeconds, on ? 30 : 0); },
       [&](bool on) { c.RiseEdit->setValue(on ? 5 : 0); }, c.RiseLevelEdit},
      {"the notification's lead", [&](bool on) { Store->Set(&TSettings::NotifyBefore, on); },
       [&](bool on) { c.NotifyBeforeBox->setChecked(on); }, c.NotifyBeforeEdit},
      {"what an unanswered alarm does then",
       [&](bool on) { Store->Set(&TSettings::StopRingingAfter, on ? 10 : 0); },
       [&](bool on) { c.StopAfterEdit->setValue(on ? 1 : 0); }, c.StopThenList},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.What);
    EXPECT_FALSE(k.Field->isEnabled());
    k.ThroughStore(true);
    EXPECT_TRUE(k.Field->isEnabled());
    k.ThroughStore(false);
    EXPECT_FALSE(k.Field->isEnabled());
    k.ThroughControl(true);
    EXPECT_TRUE(k.Field->isEnabled());
    k.ThroughControl(false);
    EXPECT_FALSE(k.Field->isEnabled());
  }
  // Off shows as words rather than as a zero.
  EXPECT_EQ(c.RiseEdit->text(), "off");
  EXPECT_EQ(c.StopAfterEdit->text(), "never");
}

}  // namespace
