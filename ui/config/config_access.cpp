// What the dialog's controls are called for assistive technology: a name for every control a
// caption does not name well (symbol buttons, lists named only by their value, two boxes of
// one caption), labels tied to the fields they name, and the time displays named with their
// time. The captions themselves stay as they are.
#include <QLocale>

#include "alarm_list_access.h"
#include "tf_config.h"

void TF_Config::SetupAccessibility() {
  // First: a name given to the list makes its interface at once.
  InstallAlarmListAccessible(ListView1, [this] { ListView1Click(); });
  Label1->setBuddy(CheckBox7);
  Label2->setBuddy(ComboBox5);
  Label5->setBuddy(Edit1);
  Label9->setBuddy(TrackBar1);
  Label7->setBuddy(Time1);
  Label8->setBuddy(Time2);

  struct TName {
    QWidget* Control;
    QString Name;
  };
  const TName names[] = {
      {PageControl1, tr("Pages")},
      {CheckBox7, tr("Alarms: use sound card")},
      {ComboBox1, tr("Alarm sound")},
      {Button27, tr("Play the alarm sound")},
      {Button29, tr("Stop the alarm sound")},
      {Edit3, tr("Alarm sound file")},
      {Button25, tr("Choose the alarm's sound file")},
      {CheckBox8, tr("Alarms: use PC speaker")},
      {ComboBox2, tr("Alarm melody")},
      {ComboBox5, tr("Timed signal, every")},
      {CheckBox9, tr("Timed signal: use sound card")},
      {ComboBox4, tr("Signal sound")},
      {Button28, tr("Play the signal sound")},
      {Button30, tr("Stop the signal sound")},
      {Edit4, tr("Signal sound file")},
      {Button26, tr("Choose the signal's sound file")},
      {CheckBox10, tr("Timed signal: use PC speaker")},
      {ComboBox3, tr("Signal tone")},
      {Edit1, tr("Alarm-off hot key")},
      {TrackBar1, tr("Translucency")},
      {ListView1, tr("Alarms")},
      {Edit2, tr("Alarm name")},
      {ComboBox6, tr("Hour")},
      {ComboBox7, tr("Minute")},
      {Button23, tr("Start the stopwatch")},
      {Button24, tr("Lap")},
      {Button22, tr("Stop or reset the stopwatch")},
  };
  for (const TName& n : names) {
    n.Control->setAccessibleName(n.Name);
    // A drop-down list is read by its value and the label tied to it: the ones the form
    // gives no label get one that only assistive technology meets.
    if (qobject_cast<QComboBox*>(n.Control) && n.Control != ComboBox5) {
      auto* label = new QLabel(n.Name, n.Control->parentWidget());
      label->setObjectName(n.Control->objectName() + QStringLiteral("Label"));
      label->setBuddy(n.Control);
      label->hide();
    }
  }
  Edit1->setAccessibleDescription(
      tr("Press the key combination that silences a ringing alarm; Backspace clears it"));
  TrackBar1->setAccessibleDescription(tr("0 leaves the clock opaque, 255 makes it invisible"));

  // The day boxes carry two letters; they are read as the days' names.
  const auto days = DayBoxes();
  for (int d = 0; d < 7; ++d) days[d]->setAccessibleName(QLocale().dayName(d == 0 ? 7 : d));

  // Per timer: the arrows under hours, minutes and seconds, up then down, then start, stop.
  const auto timerNames = [](int timer, const std::array<QPushButton*, 8>& buttons) {
    const QString fields[] = {tr("Timer %1: hours up"),   tr("Timer %1: hours down"),
                              tr("Timer %1: minutes up"), tr("Timer %1: minutes down"),
                              tr("Timer %1: seconds up"), tr("Timer %1: seconds down"),
                              tr("Start Timer %1"),       tr("Stop or reset Timer %1")};
    for (size_t k = 0; k < buttons.size(); ++k) buttons[k]->setAccessibleName(fields[k].arg(timer));
  };
  timerNames(1, {Button6, Button7, Button8, Button9, Button10, Button11, Button12, Button13});
  timerNames(2, {Button14, Button15, Button16, Button17, Button18, Button19, Button20, Button21});
  const QString keys =
      tr("Up and Down change the hours, minutes or seconds; Left and Right choose which");
  Time1->setAccessibleDescription(keys);
  Time2->setAccessibleDescription(keys);
  NameTimeDisplays();
}

void TF_Config::NameTimeDisplays() {
  const auto name = [](QLabel* display, const QString& pattern) {
    const QString text = pattern.arg(display->text());
    if (display->accessibleName() != text) display->setAccessibleName(text);
  };
  name(Time1, tr("Timer 1: %1"));
  name(Time2, tr("Timer 2: %1"));
  name(Time0, tr("Stopwatch: %1"));
  name(TimeA, tr("Lap time: %1"));
}
