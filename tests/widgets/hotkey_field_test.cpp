// The alarm-off hot-key field of the dialog: capturing a combination from the keys pressed
// in it, what it does to the hot key of a ringing alert, and how the combination is stored.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "view_fixture.h"

namespace {

// One key event in the field.
struct TKeyStep {
  Qt::Key Key;
  bool Down;
  const char* Text;  // the field's text afterwards
};

Qt::KeyboardModifier ModifierOf(Qt::Key key) {
  switch (key) {
    case Qt::Key_Control:
      return Qt::ControlModifier;
    case Qt::Key_Alt:
      return Qt::AltModifier;
    case Qt::Key_Shift:
      return Qt::ShiftModifier;
    case Qt::Key_Meta:
      return Qt::MetaModifier;
    default:
      return Qt::NoModifier;
  }
}

class HotKeyField : public ViewTest {
 protected:
  // Starts the program with a stored hot key.
  void CreateWithHotKey(const std::string& stored) {
    MakeSoundFiles();
    WriteConfig("[Additional]\r\nHotKey=" + stored + "\r\n[Alarm]\r\nUsePCSpeaker=0\r\n");
    Start();
  }
  TF_Config& Config() { return Dialog(); }

  // A key event built as the platform builds it, sent straight to the field. Off X11 the
  // events carry no native codes, and the field goes by the Qt key.
  void Send(Qt::Key key, bool down, bool autoRepeat = false, const QString& text = {}) {
    const Qt::KeyboardModifier modifier = ModifierOf(key);
    if (down) Held |= modifier;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Held, 0, 0, 0, text,
                    autoRepeat);
    if (!down) Held &= ~Qt::KeyboardModifiers(modifier);
    QApplication::sendEvent(Config().Edit1, &event);
  }
  QString Down(Qt::Key key, const QString& text = {}) {
    Send(key, true, false, text);
    return Field();
  }
  QString Up(Qt::Key key) {
    Send(key, false);
    return Field();
  }

  // The same through the dialog's window, as the window system delivers it to the focused
  // control: a press goes to the shortcuts first.
  void WindowKey(Qt::Key key, bool down) {
    const Qt::KeyboardModifier modifier = ModifierOf(key);
    if (down) Held |= modifier;
    qt_handleKeyEvent(Config().windowHandle(), down ? QEvent::KeyPress : QEvent::KeyRelease, key,
                      Held);
    if (!down) Held &= ~Qt::KeyboardModifiers(modifier);
  }
  void WindowStroke(Qt::Key key) {
    WindowKey(key, true);
    WindowKey(key, false);
  }

  QString Field() { return Config().Edit1->text(); }
  // The combination the store holds now.
  int Code() { return Store->Settings().HotKey; }

  // Shows the dialog on its General page, active, with the focus on Close.
  void ShowDialog() {
    Config().PageControl1->setCurrentWidget(Config().TabSheet1);
    Config().ShowModalOrRaise();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Config()));
    Config().Button1->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Config().Button1->hasFocus());
  }
  void EnterField(Qt::FocusReason reason = Qt::MouseFocusReason) {
    Config().Edit1->setFocus(reason);
    ASSERT_TRUE(Config().Edit1->hasFocus());
  }

  // The value of Additional.HotKey as written in config.cfg.
  std::string StoredHotKey() const {
    const std::string text = ReadConfig();
    const size_t section = text.find("[Additional]");
    if (section == std::string::npos) return "(no section)";
    const size_t key = text.find("\nHotKey=", section);
    if (key == std::string::npos || key > text.find('[', section + 1)) return "(no key)";
    const size_t begin = key + 8;
    return text.substr(begin, text.find_first_of("\r\n", begin) - begin);
  }

  size_t RegisteredCount() const { return HotKeys.Registered.size(); }
  TRecordingHotKeys::TRegistration OnlyRegistration() const {
    EXPECT_EQ(HotKeys.Registered.size(), 1u);
    return HotKeys.Registered.empty() ? TRecordingHotKeys::TRegistration{}
                                      : HotKeys.Registered.begin()->second;
  }

  Qt::KeyboardModifiers Held;
};

// The key sequences of the field, each from the combination the one before it left (or
// from none), with the text shown after every event.
struct TSequence {
  const char* Name;
  const char* StartCode;
  std::vector<TKeyStep> Steps;
  const char* Result;
  int Code;
};

// How the listing and a failure name a case, instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const TSequence& s, std::ostream* os) {
  *os << s.Name << " (from " << s.StartCode << " to \"" << s.Result << "\" = " << s.Code << ")";
}

const TSequence kSequences[] = {
    {"CtrlAltX",
     "0",
     {{Qt::Key_Control, true, "Ctrl +  "},
      {Qt::Key_Alt, true, "Ctrl + Alt +  "},
      {Qt::Key_X, true, "Ctrl + Alt +  "},
      {Qt::Key_X, false, "Ctrl + Alt + X"},
      {Qt::Key_Alt, false, "Ctrl + Alt + X"},
      {Qt::Key_Control, false, "Ctrl + Alt + X"}},
     "Ctrl + Alt + X",
     3088},
    {"ThenShiftF1",
     "3088",
     {{Qt::Key_Shift, true, "Shift +  "},
      {Qt::Key_F1, true, "Shift +  "},
      {Qt::Key_F1, false, "Shift + F1"},
      {Qt::Key_Shift, false, "Shift + F1"}},
     "Shift + F1",
     4112},
    {"ThenF5", "4112", {{Qt::Key_F5, true, " "}, {Qt::Key_F5, false, "F5"}}, "F5", 116},
    {"ThenBackspace",
     "116",
     {{Qt::Key_Backspace, true, " "}, {Qt::Key_Backspace, false, "None"}},
     "None",
     0},
    {"CtrlAlone",
     "0",
     {{Qt::Key_Control, true, "Ctrl +  "}, {Qt::Key_Control, false, "None"}},
     "None",
     0},
    {"CtrlAltWithoutAKey",
     "0",
     {{Qt::Key_Control, true, "Ctrl +  "},
      {Qt::Key_Alt, true, "Ctrl + Alt +  "},
      {Qt::Key_Control, false, "Alt +  "},
      {Qt::Key_Alt, false, "None"}},
     "None",
     0},
};

class KeySequence : public HotKeyField, public testing::WithParamInterface<TSequence> {};

TEST_P(KeySequence, ShowsEachStepAndStoresTheResult) {
  const TSequence& s = GetParam();
  CreateWithHotKey(s.StartCode);
  int step = 0;
  for (const TKeyStep& k : s.Steps) {
    Send(k.Key, k.Down);
    EXPECT_EQ(Field(), k.Text) << "step " << step++;
  }
  EXPECT_EQ(Field(), s.Result);
  EXPECT_EQ(Code(), s.Code);
  ASSERT_TRUE(Store->Save());
  EXPECT_EQ(StoredHotKey(), std::to_string(s.Code));
}

INSTANTIATE_TEST_SUITE_P(HotKeyField, KeySequence, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HotKeyField, LoadingAndSavingKeepTheWindowsCode) {
  struct TCase {
    const char* Stored;  // nullptr: no key at all
    const char* Text;
    const char* Saved;
  };
  const TCase cases[] = {
      {"3088", "Ctrl + Alt + X", "3088"},
      {"4112", "Shift + F1", "4112"},
      {"8123", "Win + F12", "8123"},
      {"116", "F5", "116"},
      {"0", "None", "0"},
      {nullptr, "None", "0"},
      {"8", "None", "0"},  // Backspace is never the hot key
      {"0xC10", "Ctrl + Alt + X", "3088"},
      {"$c10", "Ctrl + Alt + X", "3088"},
      {"68624", "Ctrl + Alt + X", "3088"},  // only the low 16 bits count
      {"16088", "Ctrl + Alt + Shift + Win + X", "15088"},
      {"junk", "None", "0"},
  };
  for (const TCase& c : cases) {
    MakeSoundFiles();
    WriteConfig(c.Stored ? std::string("[Additional]\r\nHotKey=") + c.Stored + "\r\n" : "");
    Start();
    EXPECT_EQ(Field(), c.Text) << (c.Stored ? c.Stored : "(none)");
    ASSERT_TRUE(Store->Save());
    EXPECT_EQ(StoredHotKey(), c.Saved) << (c.Stored ? c.Stored : "(none)");
  }
}

TEST_F(HotKeyField, SavingWritesTheCombinationNotTheFieldsText) {
  CreateWithHotKey("3088");
  Config().Edit1->setText(QStringLiteral("Shift + F1"));
  ASSERT_TRUE(Store->Save());
  EXPECT_EQ(StoredHotKey(), "3088");
}

TEST_F(HotKeyField, ACapturedCombinationIsHeldAtOnceAndSavedByTheClose) {
  CreateWithHotKey("0");
  ShowDialog();
  EnterField();
  for (Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_F12}) Down(key);
  for (Qt::Key key : {Qt::Key_F12, Qt::Key_Shift, Qt::Key_Control}) Up(key);
  EXPECT_EQ(Field(), "Ctrl + Shift + F12");
  // Held at once, written by the close.
  EXPECT_EQ(Code(), 5123);
  EXPECT_FALSE(ConfigExists() && StoredHotKey() == "5123");
  Config().close();
  EXPECT_EQ(StoredHotKey(), "5123");
}

TEST_F(HotKeyField, TypingNeverInsertsText) {
  CreateWithHotKey("0");
  ShowDialog();
  EnterField();
  EXPECT_EQ(Down(Qt::Key_A, QStringLiteral("a")), " ");
  EXPECT_EQ(Up(Qt::Key_A), "A");
  // Shift + 1 types "!"; the field names the key.
  Down(Qt::Key_Shift);
  EXPECT_EQ(Down(Qt::Key_Exclam, QStringLiteral("!")), "Shift +  ");
  EXPECT_EQ(Up(Qt::Key_Exclam), "Shift + 1");
  Up(Qt::Key_Shift);
  // Pasting is a combination like any other.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  Down(Qt::Key_Control);
  Down(Qt::Key_V, QStringLiteral("\x16"));
  Up(Qt::Key_V);
  EXPECT_EQ(Up(Qt::Key_Control), "Ctrl + V");
  // Text from an input method is refused too.
  QInputMethodEvent compose;
  compose.setCommitString(QStringLiteral("typed"));
  QApplication::sendEvent(Config().Edit1, &compose);
  EXPECT_EQ(Field(), "Ctrl + V");
  EXPECT_EQ(Code(), 1086);
}

TEST_F(HotKeyField, AltCombinationsAndSystemKeysReachTheField) {
  CreateWithHotKey("0");
  ShowDialog();
  int altX = 0;
  int f10 = 0;
  const auto* altXShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), &Config());
  const auto* f10Shortcut = new QShortcut(QKeySequence(Qt::Key_F10), &Config());
  QObject::connect(altXShortcut, &QShortcut::activated, [&altX] { ++altX; });
  QObject::connect(f10Shortcut, &QShortcut::activated, [&f10] { ++f10; });
  // Elsewhere in the dialog the shortcuts work.
  WindowKey(Qt::Key_Alt, true);
  WindowStroke(Qt::Key_X);
  WindowKey(Qt::Key_Alt, false);
  ASSERT_EQ(altX, 1);

  EnterField();
  WindowKey(Qt::Key_Alt, true);
  WindowKey(Qt::Key_X, true);
  EXPECT_EQ(Field(), "Alt +  ");
  WindowKey(Qt::Key_X, false);
  WindowKey(Qt::Key_Alt, false);
  EXPECT_EQ(Field(), "Alt + X");
  EXPECT_EQ(Code(), 2088);
  WindowStroke(Qt::Key_F10);
  EXPECT_EQ(Field(), "F10");
  EXPECT_EQ(altX, 1);
  EXPECT_EQ(f10, 0);
  // Esc and Enter are keys for the field too: they neither close the dialog nor press Close.
  WindowStroke(Qt::Key_Escape);
  EXPECT_EQ(Field(), "Esc");
  WindowStroke(Qt::Key_Return);
  EXPECT_EQ(Field(), "Enter");
  EXPECT_TRUE(Config().isVisible());
  EXPECT_TRUE(Config().Edit1->hasFocus());
}

TEST_F(HotKeyField, TabLeavesTheFieldAndTheCombination) {
  CreateWithHotKey("3088");
  ShowDialog();
  EnterField();
  WindowStroke(Qt::Key_Tab);
  EXPECT_FALSE(Config().Edit1->hasFocus());
  EXPECT_EQ(Field(), "Ctrl + Alt + X");
  EXPECT_EQ(Code(), 3088);
}

TEST_F(HotKeyField, AHeldKeyCountsOnce) {
  CreateWithHotKey("0");
  Down(Qt::Key_Control);
  Down(Qt::Key_Alt);
  Down(Qt::Key_X);
  // The repeats of a held key come as releases and presses marked as repeated.
  for (int k = 0; k < 3; ++k) {
    Send(Qt::Key_X, false, true);
    Send(Qt::Key_X, true, true);
    EXPECT_EQ(Field(), "Ctrl + Alt +  ");
  }
  EXPECT_EQ(Up(Qt::Key_X), "Ctrl + Alt + X");
  Up(Qt::Key_Alt);
  Up(Qt::Key_Control);
  EXPECT_EQ(Code(), 3088);
}

TEST_F(HotKeyField, KeysWithoutACodeLeaveTheFieldAlone) {
  CreateWithHotKey("3088");
  for (Qt::Key key : {Qt::Key_VolumeUp, Qt::Key_MediaPlay, Qt::Key_unknown}) {
    EXPECT_EQ(Down(key), "Ctrl + Alt + X");
    EXPECT_EQ(Up(key), "Ctrl + Alt + X");
  }
  EXPECT_EQ(Code(), 3088);
}

TEST_F(HotKeyField, LeavingWithModifiersHeldKeepsTheLastCombination) {
  CreateWithHotKey("3088");
  ShowDialog();
  EnterField();
  Down(Qt::Key_Control);
  EXPECT_EQ(Field(), "Ctrl +  ");
  EXPECT_EQ(Code(), 3088);  // modifiers alone are never the hot key
  // Ctrl is released over Close, never in the field.
  Config().Button1->setFocus(Qt::MouseFocusReason);
  Held = Qt::NoModifier;
  EXPECT_EQ(Field(), "Ctrl + Alt + X");
  EXPECT_EQ(Code(), 3088);
  // No stale Ctrl joins the next key.
  EnterField();
  Down(Qt::Key_X);
  EXPECT_EQ(Up(Qt::Key_X), "X");
  EXPECT_EQ(Code(), 88);
}

TEST_F(HotKeyField, AltF4InTheFieldClosesWithTheCombinationKept) {
  CreateWithHotKey("5120");  // Ctrl + Shift + F9
  ShowDialog();
  EnterField();
  // The window manager takes F4 of Alt+F4: the field sees Alt only, then the dialog closes.
  Down(Qt::Key_Alt);
  Config().close();
  Held = Qt::NoModifier;
  EXPECT_EQ(StoredHotKey(), "5120");
  EXPECT_EQ(Code(), 5120);
  ShowDialog();
  EXPECT_EQ(Field(), "Ctrl + Shift + F9");
  Config().close();
  EXPECT_EQ(StoredHotKey(), "5120");
}

TEST_F(HotKeyField, EnteringTheFieldDuringAnAlertReleasesTheHotKeyOnly) {
  CreateWithHotKey("3088");
  ShowDialog();
  Engine->Alert().StartAlert({Occurrence("Wake")});
  const auto registration = OnlyRegistration();
  EXPECT_EQ(registration.Modifiers, uint32_t{MOD_CONTROL | MOD_ALT});
  EXPECT_EQ(registration.Vk, 88u);
  const std::string ring = Sound.Current();
  ASSERT_FALSE(ring.empty());

  EnterField();
  EXPECT_EQ(RegisteredCount(), 0u);
  EXPECT_EQ(HotKeys.UnregisterCalls, 1);
  // The alert rings on.
  EXPECT_TRUE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), ring);

  // The combination now reaches the field instead.
  for (Qt::Key key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_X}) WindowKey(key, true);
  for (Qt::Key key : {Qt::Key_X, Qt::Key_Alt, Qt::Key_Control}) WindowKey(key, false);
  EXPECT_EQ(Field(), "Ctrl + Alt + X");
  EXPECT_TRUE(Engine->Alert().Alerting());

  // Leaving the field registers nothing.
  const int registerCalls = HotKeys.RegisterCalls;
  WindowStroke(Qt::Key_Tab);
  ASSERT_FALSE(Config().Edit1->hasFocus());
  EXPECT_EQ(HotKeys.RegisterCalls, registerCalls);
  EXPECT_EQ(RegisteredCount(), 0u);
  EXPECT_TRUE(Engine->Alert().Alerting());
}

TEST_F(HotKeyField, ANewCombinationIsRegisteredByTheNextAlert) {
  CreateWithHotKey("3088");
  ShowDialog();
  Engine->Alert().StartAlert({Occurrence("Wake")});
  EnterField();
  Down(Qt::Key_Shift);
  Down(Qt::Key_F1);
  Up(Qt::Key_F1);
  EXPECT_EQ(Up(Qt::Key_Shift), "Shift + F1");
  Config().Button1->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(RegisteredCount(), 0u);  // not for the alert that rings
  Engine->Alert().StopAlert();

  Engine->Alert().StartAlert({Occurrence("Wake")});
  const auto registration = OnlyRegistration();
  EXPECT_EQ(registration.Modifiers, uint32_t{MOD_SHIFT});
  EXPECT_EQ(registration.Vk, 112u);
  Engine->Alert().StopAlert();
  EXPECT_EQ(RegisteredCount(), 0u);
}

TEST_F(HotKeyField, AWindowThatComesBackToTheFieldDoesNotEnterItAgain) {
  CreateWithHotKey("3088");
  ShowDialog();
  EnterField();
  Engine->Alert().StartAlert({Occurrence("Wake")});  // rings while the field has the focus
  ASSERT_EQ(RegisteredCount(), 1u);

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Config().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Config()));
  ASSERT_TRUE(Config().Edit1->hasFocus());
  EXPECT_EQ(RegisteredCount(), 1u);

  // Moving into the field from another control is entering it.
  WindowStroke(Qt::Key_Tab);
  EnterField(Qt::BacktabFocusReason);
  EXPECT_EQ(RegisteredCount(), 0u);
  EXPECT_TRUE(Engine->Alert().Alerting());
}

}  // namespace
