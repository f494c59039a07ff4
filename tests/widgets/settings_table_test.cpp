// Every row of the settings table, set three ways: through the control that shows it, through
// the store, and loaded from a file. Each way must give the same settings, the same saved
// bytes and the same control state. The control way also shows the binding from the control
// to the store (held at once, nothing written), the other two the binding back.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <limits>
#include <set>
#include <variant>

#include "config_options.h"
#include "gen_func.h"
#include "profile_file.h"
#include "view_fixture.h"

namespace {

// Inherits the call operators of several lambdas, so std::visit picks one by the type it is
// handed. In ValuesOf and the corpus test that type is a member pointer, in Describe and FromFile
// a value. A type with no fitting lambda does not compile.
template <typename... F>
struct TOverloaded : F... {
  using F::operator()...;
};
// Lets TOverloaded{...} take its bases from the lambdas given; without this guide C++17 cannot
// deduce them for an aggregate.
template <typename... F>
TOverloaded(F...) -> TOverloaded<F...>;

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
// Profile functions return at most this many characters of a value.
constexpr size_t kFileTextLimit = 2047;

// The control of the dialog that shows each setting. The Position keys have the widget's
// place and the menu's Hide/Restore instead.
struct TShownBy {
  // Section and Key together identify a row: UseSoundCard, for one, stands under both Signal and
  // Alarm with different controls.
  std::string_view Section;
  std::string_view Key;
  // The object name that findChild looks up, or null where no control of the dialog shows the
  // setting.
  const char* Control;
};
constexpr TShownBy kShownBy[] = {
    {"OSD", "Enable", "CheckBox1"},
    {"OSD", "ShowDigitalTime", "CheckBox2"},
    {"OSD", "Seconds", "CheckBox3"},
    {"OSD", "DayOfDate", "CheckBox4"},
    {"OSD", "DayOfWeek", "CheckBox5"},
    {"OSD", "FlashSI", "CheckBox6"},
    {"Additional", "HotKey", "Edit1"},
    {"Additional", "Translucency", "TrackBar1"},
    {"Signal", "UseSoundCard", "CheckBox9"},
    {"Signal", "UsePCSpeaker", "CheckBox10"},
    {"Signal", "SCmode", "ComboBox4"},
    {"Signal", "PCmode", "ComboBox3"},
    {"Signal", "ExternalFile", "Edit4"},
    {"Signal", "Interval", "ComboBox5"},
    {"Alarm", "UseSoundCard", "CheckBox7"},
    {"Alarm", "UsePCSpeaker", "CheckBox8"},
    {"Alarm", "SCmode", "ComboBox1"},
    {"Alarm", "PCmode", "ComboBox2"},
    {"Alarm", "ExternalFile", "Edit3"},
    {"Options", "LateLimit", "LateLimitEdit"},
    {"Options", "SnoozeMinutes", "SnoozeEdit"},
    {"Options", "Notify", "NotifyBox"},
    {"Options", "WakeFromSleep", "WakeBox"},
    {"Options", "RiseSeconds", "RiseEdit"},
    {"Options", "RiseStartLevel", "RiseLevelEdit"},
    {"Options", "NotifyBefore", "NotifyBeforeBox"},
    {"Options", "NotifyBeforeMinutes", "NotifyBeforeEdit"},
    {"Options", "ShowSnoozes", "ShowSnoozesBox"},
    {"Options", "StopRingingAfter", "StopAfterEdit"},
    {"Options", "StopRingingThen", "StopThenList"},
    {"Options", "KeepCountdowns", "KeepCountdownsBox"},
    {"Position", "Left", nullptr},
    {"Position", "Top", nullptr},
    {"Position", "Visible", nullptr},
};

// The pointer goes into the constant table, so it stays valid. Null means a row this table lacks,
// which differs from an entry whose Control is null; Control() folds both into a null widget.
const TShownBy* ShownBy(const TSettingDef& def) {
  for (const TShownBy& s : kShownBy)
    if (s.Section == def.Section && s.Key == def.Key) return &s;
  return nullptr;
}

bool IsPosition(const TSettingDef& def) {
  return def.Section == "Position";
}

using TValue = std::variant<int32_t, bool, std::string>;

// Keeps failure messages short: 40 bytes are quoted whole, while 2047 times 'a' becomes its first
// 20 bytes and "(2047 bytes)". The cut counts bytes and may fall inside a UTF-8 character, so the
// result serves messages and the state text, not a comparison of long texts by itself.
std::string Describe(const std::string& text) {
  if (text.size() <= 40) return '"' + text + '"';
  return '"' + text.substr(0, 20) + "...\" (" + std::to_string(text.size()) + " bytes)";
}
std::string Describe(const TValue& value) {
  return std::visit(TOverloaded{[](int32_t v) { return std::to_string(v); },
                                [](bool v) { return std::string(v ? "true" : "false"); },
                                [](const std::string& v) { return Describe(v); }},
                    value);
}

// A row's values: ordinary ones, each bound and one past it, outside a list, the extremes of
// the type; text longer than a field holds, broken UTF-8; odd hot-key codes.
std::vector<TValue> ValuesOf(const TSettingDef& def) {
  // The order of the alternatives below follows the type of def.Member, so each value holds the
  // variant alternative that ThroughStore later takes out with std::get for the same row.
  std::vector<TValue> values;
  std::visit(TOverloaded{
                 [&](int32_t TSettings::*) {
                   // A set, since the bounds added below often repeat these: a Min of 0 brings 0
                   // again, and its one-below is the -1 already here. Each number is then tried
                   // once.
                   std::set<int32_t> ints = {0, 1, -1, kIntMin, kIntMax};
                   if (def.HotKey) {
                     // Ctrl+Alt+X, F5, Shift+F1, Win+F12, Backspace, high bits, all modifiers and
                     // no key, every modifier and a key past any keyboard.
                     ints.insert({3088, 116, 4112, 8123, 8, 68624, 3000, 15088, 65535});
                   } else if (def.Items > 0) {
                     // For a list of 12 items this adds 11 (the last), 12 and 15 (past the end),
                     // -7 and 6. With 0 and -1 from above, both ends and the "nothing chosen"
                     // index are covered.
                     ints.insert({def.Items - 1, def.Items, def.Items + 3, -7, def.Items / 2});
                   } else if (def.Min != kIntMin || def.Max != kIntMax) {
                     // For bounds 0 and 100 this gives 0, 100 and 33, then -1 and 101 from the two
                     // lines below.
                     ints.insert({def.Min, def.Max, def.Min + (def.Max - def.Min) / 3});
                     // An open side has no neighbour to try: one below the smallest int32_t or one
                     // above the largest would overflow.
                     if (def.Min != kIntMin) ints.insert(def.Min - 1);
                     if (def.Max != kIntMax) ints.insert(def.Max + 1);
                   } else {
                     ints.insert({250, -300, 5000});
                   }
                   for (int32_t v : ints) values.emplace_back(v);
                 },
                 [&](bool TSettings::*) {
                   values.emplace_back(true);
                   values.emplace_back(false);
                 },
                 [&](std::string TSettings::*) {
                   // The two escaped texts "broken" and "cut" are invalid UTF-8, the first by
                   // bytes that occur nowhere in it, the second by a three-byte character that
                   // lacks its last byte. The final text is exactly as long as a profile read can
                   // return.
                   const std::string texts[] = {"",
                                                "/home/me/ring me.wav",
                                                "\xc3\xbc\xc3\xaf"
                                                "c\xc3\xb8\xc3\xa9 \xf0\x9f\x94\x94.wav",
                                                "  padded  ",
                                                "\"quoted\"",
                                                "broken \xff\xfe UTF-8",
                                                "cut \xe2\x82",
                                                std::string(kFileTextLimit, 'a')};
                   for (const std::string& text : texts) values.emplace_back(text);
                   // A negative MaxLength stands for no limit. With a limit of 255 the texts are
                   // 255 and 355 letters, and 254 letters with a character of two UTF-16 units,
                   // 256 units in all, so a plain cut at 255 would split the pair.
                   if (def.MaxLength >= 0) {
                     const auto max = static_cast<size_t>(def.MaxLength);
                     values.emplace_back(std::string(max, 'b'));
                     values.emplace_back(std::string(max + 100, 'c'));
                     // A character of two UTF-16 units across the limit.
                     values.emplace_back(std::string(max - 1, 'd') + "\xf0\x9f\x94\x94");
                   }
                 },
             },
             def.Member);
  return values;
}

// Decoding replaces each malformed sequence with U+FFFD, which encodes to other bytes than those
// given, so only well-formed text survives the round trip unchanged.
bool IsValidUtf8(const std::string& text) {
  return QString::fromStdString(text).toStdString() == text;
}

// What one way of setting a value left behind.
struct TResult {
  // A copy taken before the save in Finish, so it shows what the way itself did to the store.
  TSettings Held;
  std::string Saved;
  std::string Shown;  // the control's state
};

// Keys the hot-key field is given to type a combination: the virtual-key code and its Qt key.
const std::pair<uint16_t, Qt::Key> kTypedKeys[] = {
    {88, Qt::Key_X}, {116, Qt::Key_F5}, {112, Qt::Key_F1}, {123, Qt::Key_F12}};

// Each way of setting a value starts with Reset and ends with Finish, so the three results differ
// only by the way between. Base is the common starting file and also the yardstick for "nothing
// written yet".
class SettingsTable : public ViewTest {
 protected:
  // The dialog is made first because Control() and Shown() look into it through Config. Save
  // leaves the Position keys out, so they need their own two calls; the last assertion makes sure
  // that Base really has the section.
  void SetUp() override {
    Start();
    Dialog();
    // The defaults as saved, with the Position keys: every way starts from this file.
    ASSERT_TRUE(Store->Save());
    ASSERT_TRUE(Store->SavePosition(100, 20));
    ASSERT_TRUE(Store->SaveVisible(true));
    Base = ReadConfig();
    ASSERT_NE(Base.find("[Position]"), std::string::npos);
  }

  // Null for the Position rows and for a row missing from kShownBy, so callers must test the
  // result or rule those rows out first.
  QWidget* Control(const TSettingDef& def) {
    const TShownBy* shown = ShownBy(def);
    return shown && shown->Control ? Config->findChild<QWidget*>(QLatin1String(shown->Control))
                                   : nullptr;
  }

  // The state as text, so that one comparison serves every kind of control. A row without a
  // control gives an empty string in all three ways, which then compare equal. A control of an
  // unforeseen kind fails the test instead of passing as empty.
  std::string Shown(const TSettingDef& def) {
    QWidget* w = Control(def);
    if (!w) return {};
    if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked() ? "checked" : "clear";
    if (auto* list = qobject_cast<QComboBox*>(w))
      return "item " + std::to_string(list->currentIndex());
    if (auto* slider = qobject_cast<QSlider*>(w)) return "at " + std::to_string(slider->value());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return "at " + std::to_string(spin->value());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    ADD_FAILURE() << "no way to read " << w->objectName().toStdString();
    return {};
  }

  // Loading puts every setting back, and the open dialog follows the store, so a value left by the
  // row before cannot leak into the next.
  void Reset() {
    WriteConfig(Base);
    Store->Load();
  }

  // Settings and control are read before the save, in the order of the braces. Then the row is
  // written by the call that covers it: SaveVisible or SavePosition for the Position keys, Save
  // for the rest. SavePosition takes both coordinates, so the one not under test goes in as held.
  TResult Finish(const TSettingDef& def) {
    TResult r{Store->Settings(), {}, Shown(def)};
    if (!IsPosition(def))
      EXPECT_TRUE(Store->Save());
    else if (def.Key == "Visible")
      EXPECT_TRUE(Store->SaveVisible(r.Held.PositionVisible));
    else
      EXPECT_TRUE(Store->SavePosition(r.Held.PositionLeft, r.Held.PositionTop));
    r.Saved = ReadConfig();
    return r;
  }

  TResult ThroughStore(const TSettingDef& def, const TValue& value) {
    Reset();
    // The member pointer decides T: int32_t, bool or std::string. The expression in decltype is a
    // reference to a temporary's member, so the reference has to come off before std::get can name
    // the alternative. A value of another type than the member would throw there.
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(TSettings{}.*member)>;
          Store->Set(member, std::get<T>(value));
        },
        def.Member);
    return Finish(def);
  }

  // Writes the one key over Base, leaving the other settings at their starting values. UpdateFile
  // has to come before Load, which would otherwise not find the change on disk.
  TResult FromFile(const TSettingDef& def, const TValue& value) {
    Reset();
    TProfileFile file(ConfigPath());
    const std::string section(def.Section), key(def.Key);
    std::visit(TOverloaded{[&](int32_t v) { file.WriteInteger(section, key, v); },
                           [&](bool v) { file.WriteBool(section, key, v); },
                           [&](const std::string& v) { file.WriteString(section, key, v); }},
               value);
    EXPECT_TRUE(file.UpdateFile());
    Store->Load();
    return Finish(def);
  }

  // Whether the control can be given the value at all: the hot-key field only takes
  // combinations of keys, the widget only places a cursor can reach.
  static bool ControlTakes(const TSettingDef& def, const TValue& value) {
    // Code 3088 is Ctrl+Alt+X, and X is among kTypedKeys, so it can be typed. Code 8 is refused,
    // as its key is not in that list and Backspace clears the field. Modifiers without a key are
    // refused too, while no key and no modifiers passes: clearing the field gives it.
    if (def.HotKey) {
      const THotKeyRec rec = DecodeHotKey(std::get<int32_t>(value));
      if (rec.Key == 0) return !(rec.Ctrl || rec.Alt || rec.Shift || rec.Win);
      for (const auto& [vk, key] : kTypedKeys)
        if (vk == rec.Key) return true;
      return false;
    }
    if (IsPosition(def) && def.Key != "Visible") {
      // Leaves out the extremes of int32_t that ValuesOf puts in every integer row; adding the
      // grab offset to the largest would overflow. Ordinary places such as -300 and 5000 stay.
      const int32_t place = std::get<int32_t>(value);
      return place > -100000 && place < 100000;
    }
    return true;
  }

  void TypeHotKey(QLineEdit* field, int32_t code) {
    const THotKeyRec rec = DecodeHotKey(code);
    // The lambda below holds this by reference, so each event carries the modifiers as they are at
    // that moment. It changes before the event is sent: pressing Ctrl already reports Ctrl held,
    // and releasing it reports it gone.
    Qt::KeyboardModifiers held;
    const auto send = [&](QEvent::Type type, Qt::Key key) {
      QKeyEvent event(type, key, held);
      QApplication::sendEvent(field, &event);
    };
    if (rec.Key == 0) {  // Backspace clears the field
      send(QEvent::KeyPress, Qt::Key_Backspace);
      send(QEvent::KeyRelease, Qt::Key_Backspace);
      return;
    }
    const std::pair<bool, std::pair<Qt::Key, Qt::KeyboardModifier>> modifiers[] = {
        {rec.Ctrl != 0, {Qt::Key_Control, Qt::ControlModifier}},
        {rec.Alt != 0, {Qt::Key_Alt, Qt::AltModifier}},
        {rec.Shift != 0, {Qt::Key_Shift, Qt::ShiftModifier}},
        {rec.Win != 0, {Qt::Key_Meta, Qt::MetaModifier}}};
    for (const auto& [on, m] : modifiers) {
      if (!on) continue;
      held |= m.second;
      send(QEvent::KeyPress, m.first);
    }
    // Stays unknown only for a code outside kTypedKeys, which ControlTakes has filtered out by
    // then.
    Qt::Key key = Qt::Key_unknown;
    for (const auto& [vk, k] : kTypedKeys)
      if (vk == rec.Key) key = k;
    send(QEvent::KeyPress, key);
    send(QEvent::KeyRelease, key);
    for (const auto& [on, m] : modifiers) {
      if (!on) continue;
      held &= ~Qt::KeyboardModifiers(m.second);
      send(QEvent::KeyRelease, m.first);
    }
  }

  // The widget dragged to a place, or hidden and restored from its menu.
  void Gesture(const TSettingDef& def, const TValue& value) {
    QWidget* face = Part("UpImage");
    if (def.Key == "Visible") {
      // The menu item is triggered only when the state has to change; the widget may already be as
      // wanted after Reset.
      const bool visible = std::get<bool>(value);
      if (Widget->isVisible() != visible)
        MenuItem(visible ? QStringLiteral("Restore clock") : QStringLiteral("Hide clock"))
            ->trigger();
      return;
    }
    if (!Widget->isVisible()) MenuItem(QStringLiteral("Restore clock"))->trigger();
    // From the stored place, where a start would put it.
    Widget->move(Store->Settings().PositionLeft, Store->Settings().PositionTop);
    // Only the coordinate under test changes. From the stored place 100, 20 a Left of 250 gives
    // 250, 20, and with the grab point the cursor ends at 280, 40.
    QPoint to = Widget->pos();
    (def.Key == "Left" ? to.rx() : to.ry()) = std::get<int32_t>(value);
    const QPoint grab(30, 20);
    // Cursor and mouse event name the same point at each step, whichever of them the drag reads.
    // The local position is worked out anew for the release, since the widget has moved under the
    // cursor by then.
    QCursor::setPos(face->mapToGlobal(grab));
    QTest::mousePress(face, Qt::LeftButton, {}, grab);
    QCursor::setPos(to + grab);
    QTest::mouseMove(face, face->mapFromGlobal(to + grab));
    QTest::mouseRelease(face, Qt::LeftButton, {}, face->mapFromGlobal(to + grab));
  }

  TResult ThroughControl(const TSettingDef& def, const TValue& value) {
    Reset();
    // Returns before the comparison with Base below, so the Position rows are not held to "nothing
    // written".
    if (IsPosition(def)) {
      Gesture(def, value);
      return Finish(def);
    }
    QWidget* w = Control(def);
    // Has to come before the QLineEdit branch: the hot-key field is a line edit as well, but takes
    // its value from key events, not from setText.
    if (def.HotKey) {
      TypeHotKey(qobject_cast<QLineEdit*>(w), std::get<int32_t>(value));
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
      box->setChecked(std::get<bool>(value));
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      list->setCurrentIndex(std::get<int32_t>(value));
    } else if (auto* slider = qobject_cast<QSlider*>(w)) {
      slider->setValue(std::get<int32_t>(value));
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      spin->setValue(std::get<int32_t>(value));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(QString::fromStdString(std::get<std::string>(value)));
    }
    // In the store at once, and nothing written until a save.
    EXPECT_EQ(ReadConfig(), Base);
    return Finish(def);
  }

  std::string Base;
};

// Every control of a dialog that a setting reaches: its value and whether it is enabled.
std::string DialogState(const QWidget& dialog) {
  std::string state;
  // Both dialogs compared come from the same class, so their children are listed in the same order
  // and the texts can be compared as a whole.
  for (const QWidget* w : dialog.findChildren<QWidget*>()) {
    // For line edits the hash is added because Describe shortens long text: two texts with the
    // same first 20 bytes and the same length would otherwise look alike.
    std::string value;
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
      value = button->isChecked() ? "checked" : "";
    else if (auto* list = qobject_cast<const QComboBox*>(w))
      value = std::to_string(list->currentIndex());
    else if (auto* slider = qobject_cast<const QAbstractSlider*>(w))
      value = std::to_string(slider->value());
    else if (auto* spin = qobject_cast<const QSpinBox*>(w))
      value = std::to_string(spin->value());
    else if (auto* edit = qobject_cast<const QLineEdit*>(w))
      value = Describe(edit->text().toStdString()) + std::to_string(qHash(edit->text()));
    else
      continue;
    // Without a name a line could not tell which control it speaks of.
    if (w->objectName().isEmpty()) continue;
    state +=
        w->objectName().toStdString() + "=" + value + (w->isEnabled() ? "" : " (disabled)") + "\n";
  }
  return state;
}

// Uses EXPECT_TRUE on the comparison, so a failure prints a short message instead of whole files
// or texts of thousands of letters.
void ExpectSame(const TResult& a, const TResult& b, const char* what) {
  EXPECT_TRUE(a.Held == b.Held) << what << ": a different TSettings";
  EXPECT_TRUE(a.Saved == b.Saved) << what << ": different bytes saved";
  EXPECT_TRUE(a.Shown == b.Shown) << what << ": the control shows " << Describe(b.Shown)
                                  << " instead of " << Describe(a.Shown);
}

TEST_F(SettingsTable, EveryRowHasAControlOrIsAPositionKey) {
  for (const TSettingDef& def : SettingTable()) {
    SCOPED_TRACE(std::string(def.Section) + "." + std::string(def.Key));
    const TShownBy* shown = ShownBy(def);
    ASSERT_NE(shown, nullptr) << "a row this test does not know";
    // Both directions at once: a Position row must have no control, and any other row must name
    // one.
    EXPECT_EQ(shown->Control == nullptr, IsPosition(def));
    EXPECT_EQ(def.Saved, !IsPosition(def));
    if (shown->Control) {
      EXPECT_NE(Control(def), nullptr);
    }
  }
}

TEST_F(SettingsTable, ControlStoreAndFileHoldEveryValueAlike) {
  for (const TSettingDef& def : SettingTable()) {
    for (const TValue& value : ValuesOf(def)) {
      SCOPED_TRACE(std::string(def.Section) + "." + std::string(def.Key) + " = " + Describe(value));
      const TResult store = ThroughStore(def, value);
      // A value within what the program can hold is held as given.
      const bool inside =
          std::visit(TOverloaded{[&](int32_t v) {
                                   return !def.HotKey && v >= def.Min && v <= def.Max &&
                                          (def.Items == 0 || (v >= 0 && v < def.Items));
                                 },
                                 [](bool) { return true; },
                                 [&](const std::string& v) {
                                   return IsValidUtf8(v) &&
                                          (def.MaxLength < 0 ||
                                           QString::fromStdString(v).size() <= def.MaxLength);
                                 }},
                     value);
      if (inside) {
        std::visit(
            [&](auto member) {
              EXPECT_TRUE(TValue(store.Held.*member) == value)
                  << "held as " << Describe(TValue(store.Held.*member));
            },
            def.Member);
      }
      // The dialog that followed the change shows what one built now shows.
      if (!IsPosition(def)) {
        const TF_Config fresh(*Store, DialogParts());
        EXPECT_EQ(DialogState(*Config), DialogState(fresh));
      }
      if (ControlTakes(def, value)) ExpectSame(store, ThroughControl(def, value), "the control");
      // A file that is not UTF-8 is read as Windows-1252: such bytes are other characters
      // there, not broken text.
      const auto* text = std::get_if<std::string>(&value);
      if (text && !IsValidUtf8(*text)) continue;
      if (text && text->size() > kFileTextLimit) {
        // What a file gives back of longer text is its first 2047 characters.
        ExpectSame(ThroughStore(def, text->substr(0, kFileTextLimit)), FromFile(def, value),
                   "the file");
        continue;
      }
      ExpectSame(store, FromFile(def, value), "the file");
    }
  }
}

// What the user does to a control is in the store at once, with nothing written.
TEST_F(SettingsTable, WhatTheUserDoesToAControlIsInTheStoreAtOnce) {
  Reset();
  TF_Config& c = OpenDialog();
  const auto click = [](QWidget* w) {
    // Near the left edge, where a check box has its indicator; the middle of a wide box may lie
    // beyond its text and not count as a hit.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  };
  const auto keys = [](QWidget* w, std::initializer_list<Qt::Key> strokes) {
    w->setFocus();
    for (Qt::Key key : strokes) QTest::keyClick(w, key);
  };
  struct TGesture {
    const char* What;
    // Brought to the front before the gesture, since input is meant for a control the user can
    // see.
    QWidget* Page;
    std::function<void()> Do;
    // Must be false before Do and true after it, and is asked again once the file has been
    // reloaded, so a later gesture must not undo an earlier one.
    std::function<bool(const TSettings&)> Held;
  };
  // The expected numbers rest on the defaults in Base: Up moves a list one item back, to 8 from 9,
  // and a spin box one step up, to 11 from 10. Two steps of the slider reach 2 from 0.
  const TGesture gestures[] = {
      {"click Second indicator", c.TabSheet1, [&] { click(c.CheckBox3); },
       [](const TSettings& s) { return s.OsdSeconds; }},
      {"Up in the signal interval", c.TabSheet1, [&] { keys(c.ComboBox5, {Qt::Key_Up}); },
       [](const TSettings& s) { return s.SignalInterval == 8; }},
      {"pick External file", c.TabSheet1, [&] { PickItem(c.ComboBox1, 4); },
       [](const TSettings& s) { return s.AlarmSCmode == 4; }},
      {"type the file", c.TabSheet1,
       [&] {
         c.Edit3->setFocus();
         QTest::keyClicks(c.Edit3, QStringLiteral("x.wav"));
       },
       [](const TSettings& s) { return s.AlarmExternalFile == "x.wav"; }},
      {"slide by two steps", c.TabSheet1,
       [&] {
         keys(c.TrackBar1, {Qt::Key_Right, Qt::Key_Right});
       },
       [](const TSettings& s) { return s.Translucency == 2; }},
      {"press F5 in the hot-key field", c.TabSheet1, [&] { keys(c.Edit1, {Qt::Key_F5}); },
       [](const TSettings& s) { return s.HotKey == 116; }},
      {"type a late limit", c.OptionsPage,
       [&] {
         c.LateLimitEdit->setFocus();
         // Selected first, so the typed 45 replaces the number shown instead of joining it.
         c.LateLimitEdit->selectAll();
         QTest::keyClicks(c.LateLimitEdit, QStringLiteral("45"));
       },
       [](const TSettings& s) { return s.LateLimit == 45; }},
      {"Up in the snooze length", c.OptionsPage, [&] { keys(c.SnoozeEdit, {Qt::Key_Up}); },
       [](const TSettings& s) { return s.SnoozeMinutes == 11; }},
      {"click the notification box", c.OptionsPage, [&] { click(c.NotifyBox); },
       [](const TSettings& s) { return !s.Notify; }},
  };
  for (const TGesture& g : gestures) {
    SCOPED_TRACE(g.What);
    c.PageControl1->setCurrentWidget(g.Page);
    // Guards against an empty proof: if the default already met the condition, the gesture would
    // show nothing.
    ASSERT_FALSE(g.Held(Store->Settings()));
    g.Do();
    EXPECT_TRUE(g.Held(Store->Settings()));
    EXPECT_EQ(ReadConfig(), Base);
  }
  // Closing writes them all.
  c.close();
  ASSERT_NE(ReadConfig(), Base);
  // Reads back from disk, so the loop below judges what was written and not what the store still
  // had in memory.
  Store->Load();
  for (const TGesture& g : gestures) EXPECT_TRUE(g.Held(Store->Settings())) << g.What;
}

// Whatever a file holds, the dialog's controls show what the store holds, and a control
// given back its own value changes nothing.
TEST_F(SettingsTable, AnyFileShowsInTheControlsAsTheStoreHoldsIt) {
  const QDir corpus(QStringLiteral(DAWNROOK_FUZZ_CORPUS));
  const QStringList files = corpus.entryList(QDir::Files);
  // A missing or mistyped folder gives an empty list, with which the loop would pass without
  // testing anything.
  ASSERT_GT(files.size(), 100);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    WriteConfig(bytes.toStdString());
    Store->Load();
    // A copy, since the controls are written to below and the last check needs the state from
    // before that.
    const TSettings held = Store->Settings();
    // Bringing settings to what the program can hold must be settled after one pass; otherwise
    // each load and save could change them further.
    EXPECT_TRUE(TSettingsStore::Held(held) == held) << "held twice is held differently";
    for (const TSettingDef& def : SettingTable()) {
      QWidget* w = Control(def);
      // Position rows have no control here. The hot key is compared after the loop, because its
      // field shows a text made from the code, not the number itself.
      if (!w || def.HotKey) continue;
      SCOPED_TRACE(w->objectName().toStdString());
      std::visit(TOverloaded{[&](bool TSettings::*m) {
                               auto* box = qobject_cast<QCheckBox*>(w);
                               EXPECT_EQ(box->isChecked(), held.*m);
                               box->setChecked(held.*m);
                             },
                             [&](int32_t TSettings::*m) {
                               if (auto* list = qobject_cast<QComboBox*>(w)) {
                                 EXPECT_EQ(list->currentIndex(), held.*m);
                                 // Giving back the value shown must leave the store alone; the
                                 // comparison at the end of the loop would catch any change it
                                 // caused.
                                 list->setCurrentIndex(list->currentIndex());
                               } else if (auto* slider = qobject_cast<QSlider*>(w)) {
                                 EXPECT_EQ(slider->value(), held.*m);
                                 slider->setValue(slider->value());
                               } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
                                 EXPECT_EQ(spin->value(), held.*m);
                                 spin->setValue(spin->value());
                               }
                             },
                             [&](std::string TSettings::*m) {
                               auto* edit = qobject_cast<QLineEdit*>(w);
                               EXPECT_TRUE(edit->text().toStdString() == held.*m);
                               edit->setText(edit->text());
                             }},
                 def.Member);
    }
    // The alarm list, row by row, with the hidden day mask.
    ASSERT_EQ(static_cast<size_t>(Config->ListView1->topLevelItemCount()), held.Alarms.size());
    // The count was asserted just before, so topLevelItem finds an item for each n and none of the
    // pointers below is null.
    for (size_t n = 0; n < held.Alarms.size(); ++n) {
      const QTreeWidgetItem* item = Config->ListView1->topLevelItem(static_cast<int>(n));
      const TAlarmEntry& alarm = held.Alarms[n];
      EXPECT_TRUE(item->text(0).toStdString() == alarm.Name) << n;
      EXPECT_TRUE(item->text(1).toStdString() == alarm.Time) << n;
      EXPECT_TRUE(item->text(2).toStdString() == alarm.DaysText) << n;
      EXPECT_TRUE(item->text(3).toStdString() == alarm.DayMask) << n;
      // The check mark of the first column carries the Enabled flag, next to the name in the same
      // column.
      EXPECT_EQ(item->checkState(0) == Qt::Checked, alarm.Enabled) << n;
    }
    auto* hotKey = Config->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    EXPECT_EQ(hotKey->text().toStdString(), HotKeyText(DecodeHotKey(held.HotKey)));
    // Covers all the controls given back their own values above, and the alarms with them.
    EXPECT_TRUE(Store->Settings() == held);
  }
}

}  // namespace
