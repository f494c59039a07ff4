// Sound choices of the General page: one-shot previews of a level, the looped preview of the
// external file, the stop buttons, the melody and tone previews and the file chooser. The
// previews reach the recording sound output through the engine.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "clock_logic.h"
#include "view_fixture.h"

// Found by argument lookup beside the recording, for the comparisons below.
static bool operator==(const TRecordingSound::TPlay& a, const TRecordingSound::TPlay& b) {
  return a.Name == b.Name && a.Flags == b.Flags;
}
static void PrintTo(const TRecordingSound::TPlay& p, std::ostream* os) {
  *os << "{\"" << p.Name << "\", " << p.Flags << "}";
}

namespace {

using TPlays = std::vector<TRecordingSound::TPlay>;

class SoundChoices : public ViewTest {
 protected:
  void SetUp() override {
    MakeSoundFiles();
    Start();
    Sound.Clear();
  }
  TF_Config& Config() { return Dialog(); }
  std::string Wav(const char* name) const { return Folder() + name; }
  // The tones heard so far, by pitch.
  std::vector<int> Heard() const {
    std::vector<int> heard;
    for (const auto& beep : Sound.Beeps()) heard.push_back(beep.Frequency);
    return heard;
  }
  // A WAV file of the user's elsewhere in the folder.
  std::string MakeUserFile(const char* name) {
    const QString path = Dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path.toStdString();
  }

  struct TRow {
    QComboBox* Level;
    QLineEdit* Edit;
    QPushButton* Folder;
    QPushButton* Play;
    QPushButton* Stop;
    const char* Prefix;
    std::string TSettings::*File;
  };
  std::vector<TRow> Rows() {
    TF_Config& c = Config();
    return {{c.ComboBox1, c.Edit3, c.Button25, c.Button27, c.Button29, "ring_",
             &TSettings::AlarmExternalFile},
            {c.ComboBox4, c.Edit4, c.Button26, c.Button28, c.Button30, "signal_",
             &TSettings::SignalExternalFile}};
  }
};

TEST_F(SoundChoices, PickingALevelPlaysItsFileOnce) {
  for (const TRow& r : Rows()) {
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::string(r.Prefix) + std::to_string(level));
      Sound.Clear();
      PickItem(r.Level, level);
      EXPECT_EQ(Sound.Plays(),
                (TPlays{{Wav(r.Prefix) + std::to_string(level) + ".wav", SND_ASYNC}}));
      EXPECT_FALSE(r.Edit->isEnabled());
      EXPECT_FALSE(r.Folder->isEnabled());
    }
  }
}

TEST_F(SoundChoices, SettingALevelFromTheProgramPlaysNothing) {
  for (const TRow& r : Rows()) {
    for (int level : {0, 3, 4, 1}) r.Level->setCurrentIndex(level);
  }
  EXPECT_TRUE(Sound.Plays().empty());
}

TEST_F(SoundChoices, ExternalFilePlaysTheEditsFileWhenThereIsOne) {
  const std::string mine = MakeUserFile("mine.wav");
  for (const TRow& r : Rows()) {
    SCOPED_TRACE(r.Prefix);
    struct TCase {
      std::string Text;
      TPlays Expected;
    };
    const TCase cases[] = {
        {"External file", {}},  // the design-time text names no file
        {"", {}},
        {Folder() + "missing.wav", {}},
        {Dir.path().toStdString(), {}},  // a folder is no file
        {mine, {{mine, SND_ASYNC}}},
    };
    for (const TCase& k : cases) {
      SCOPED_TRACE(k.Text);
      r.Edit->setText(QString::fromStdString(k.Text));
      PickItem(r.Level, 2);
      ASSERT_FALSE(r.Edit->isEnabled());
      Sound.Clear();
      PickItem(r.Level, 4);
      EXPECT_TRUE(r.Edit->isEnabled());
      EXPECT_TRUE(r.Folder->isEnabled());
      EXPECT_EQ(Sound.Plays(), k.Expected);
    }
  }
}

TEST_F(SoundChoices, AMissingBuiltInFilePlaysNothing) {
  ASSERT_TRUE(QFile::remove(Dir.filePath(QStringLiteral("ring_1.wav"))));
  ASSERT_TRUE(QFile::remove(Dir.filePath(QStringLiteral("signal_3.wav"))));
  PickItem(Config().ComboBox1, 1);
  PickItem(Config().ComboBox4, 3);
  EXPECT_TRUE(Sound.Plays().empty());
  PickItem(Config().ComboBox1, 0);
  EXPECT_EQ(Sound.Plays(), (TPlays{{Wav("ring_0.wav"), SND_ASYNC}}));
}

TEST_F(SoundChoices, PlayLoopsTheExternalFileWhateverTheListShows) {
  const std::string mine = MakeUserFile("loop.wav");
  for (const TRow& r : Rows()) {
    SCOPED_TRACE(r.Prefix);
    TF_Config::SetItemIndex(r.Level, 1);  // a built-in level is chosen
    r.Edit->setText(QString::fromStdString(mine));
    Sound.Clear();
    QTest::mouseClick(r.Play, Qt::LeftButton);
    EXPECT_EQ(Sound.Plays(), (TPlays{{mine, SND_ASYNC | SND_LOOP}}));
    // Without an existing file in the edit it does nothing.
    for (const char* text : {"External file", "", "/nonexistent/x.wav"}) {
      r.Edit->setText(QString::fromLatin1(text));
      Sound.Clear();
      QTest::mouseClick(r.Play, Qt::LeftButton);
      EXPECT_TRUE(Sound.Plays().empty()) << text;
    }
  }
  // The sound-card boxes do not matter either.
  Config().CheckBox7->setChecked(false);
  Config().CheckBox9->setChecked(false);
  for (const TRow& r : Rows()) {
    r.Edit->setText(QString::fromStdString(mine));
    ASSERT_TRUE(r.Play->isEnabled());
    Sound.Clear();
    QTest::mouseClick(r.Play, Qt::LeftButton);
    EXPECT_EQ(Sound.Current(), mine);
  }
}

TEST_F(SoundChoices, EitherStopButtonSilencesTheCardButLeavesTheAlertRinging) {
  Store->Set(&TSettings::HotKey, 3088);  // Ctrl + Alt + X
  Sound.BeepsTakeTime = false;
  for (const TRow& r : Rows()) {
    SCOPED_TRACE(r.Prefix);
    Engine->Alert().StartAlert({Occurrence("Wake")});
    ASSERT_NE(Sound.Current(), "");
    ASSERT_EQ(HotKeys.Registered.size(), 1u);
    Sound.Clear();
    QTest::mouseClick(r.Stop, Qt::LeftButton);
    EXPECT_EQ(Sound.Plays(), (TPlays{{"", 0}}));
    EXPECT_TRUE(Engine->Alert().Alerting());
    EXPECT_EQ(HotKeys.Registered.size(), 1u);
    // The alarm's melody plays on.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Sound.Beeps().empty(); }, 5000));
    Engine->Alert().StopAlert();
  }
  // A looped preview goes on after the dialog closes, until a stop button.
  const std::string mine = MakeUserFile("loop.wav");
  Config().Edit3->setText(QString::fromStdString(mine));
  MenuItem(QStringLiteral("Configure"))->trigger();
  QTest::mouseClick(Config().Button27, Qt::LeftButton);
  Config().close();
  EXPECT_EQ(Sound.Current(), mine);
  QTest::mouseClick(Config().Button30, Qt::LeftButton);
  EXPECT_EQ(Sound.Current(), "");
}

TEST_F(SoundChoices, APickedMelodySilencesTheAlertAndPlaysOnePass) {
  Store->Set(&TSettings::HotKey, 3088);
  Sound.BeepsTakeTime = false;
  for (int index : {0, 6, 8, 11}) {
    SCOPED_TRACE(index);
    Store->Set(&TSettings::AlarmPCmode, -1);  // an alert without tones of its own
    Engine->Alert().StartAlert({Occurrence("Wake")});
    ASSERT_TRUE(Engine->Alert().Alerting());
    Sound.Clear();
    PickItem(Config().ComboBox2, index);
    EXPECT_FALSE(Engine->Alert().Alerting());
    EXPECT_TRUE(HotKeys.Registered.empty());
    EXPECT_EQ(Sound.Current(), "");  // the alarm's sound card
    std::vector<int> melody;
    for (const TNote& note : MelodyNotes(index))
      if (note.Frequency) melody.push_back(note.Frequency);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Heard().size() >= melody.size(); }, 5000));
    QTest::qWait(300);  // a second pass would have begun
    EXPECT_EQ(Heard(), melody);
  }
}

TEST_F(SoundChoices, PickingASignalToneBeepsItFor300MsOnTheSpot) {
  const int frequencies[] = {800, 1200, 1500, 3000, 4500, 6000};
  for (int index = 0; index < 6; ++index) {
    SCOPED_TRACE(index);
    Sound.Clear();
    PickItem(Config().ComboBox3, index);
    // The pick returns only after the tone: the beep is already over.
    const auto beeps = Sound.Beeps();
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].Frequency, frequencies[index]);
    EXPECT_EQ(beeps[0].Duration, 300);
    EXPECT_LE(beeps[0].End, std::chrono::steady_clock::now());
    EXPECT_TRUE(Sound.Plays().empty());
  }
}

// Runs the file chooser that a click opens: `act` gets it while it shows.
class TChooser {
 public:
  explicit TChooser(std::function<void(QFileDialog*)> act) : Act(std::move(act)) {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !dialog->isVisible() || Seen) continue;
        Seen = true;
        Title = dialog->windowTitle();
        Filters = dialog->nameFilters();
        Mode = dialog->fileMode();
        Suffix = dialog->defaultSuffix();
        Initial = dialog->selectedFiles();
        Act(dialog);
      }
    });
    Timer.start(10);
  }
  bool Seen = false;
  QString Title, Suffix;
  QStringList Filters, Initial;
  QFileDialog::FileMode Mode = QFileDialog::AnyFile;

 private:
  std::function<void(QFileDialog*)> Act;
  QTimer Timer;
};

TEST_F(SoundChoices, TheFolderButtonChoosesAnExistingWavFile) {
  const std::string old = MakeUserFile("old.wav");
  const std::string chosen = MakeUserFile("chosen.wav");
  for (const TRow& r : Rows()) {
    SCOPED_TRACE(r.Prefix);
    r.Edit->setText(QString::fromStdString(old));
    PickItem(r.Level, 4);
    Sound.Clear();
    TChooser chooser([&](QFileDialog* d) {
      // Typed into the name field and confirmed with Enter, as a user does.
      d->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setFocus();
      name->clear();
      QTest::keyClicks(name, QString::fromStdString(chosen));
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(r.Folder, Qt::LeftButton);
    ASSERT_TRUE(chooser.Seen);
    EXPECT_EQ(chooser.Title, "Open WAV file");
    EXPECT_EQ(chooser.Filters, QStringList{"WAV files (*.wav)"});
    EXPECT_EQ(chooser.Mode, QFileDialog::ExistingFile);
    EXPECT_EQ(chooser.Suffix, "wav");
    EXPECT_EQ(chooser.Initial, QStringList{QString::fromStdString(old)});
    EXPECT_EQ(r.Edit->text().toStdString(), chosen);
    // Choosing plays nothing and saves nothing; the store holds it at once.
    EXPECT_TRUE(Sound.Plays().empty());
    EXPECT_EQ(r.Level->currentIndex(), 4);
    EXPECT_FALSE(ConfigExists());
    EXPECT_EQ(Store->Settings().*r.File, chosen);
  }
}

TEST_F(SoundChoices, CancellingTheChooserLeavesTheEdit) {
  for (const char* text : {"External file", "", "/no/such/folder/x.wav"}) {
    SCOPED_TRACE(text);
    Config().Edit3->setText(QString::fromLatin1(text));
    PickItem(Config().ComboBox1, 4);
    TChooser chooser([](QFileDialog* d) { d->reject(); });
    QTest::mouseClick(Config().Button25, Qt::LeftButton);
    ASSERT_TRUE(chooser.Seen);
    EXPECT_EQ(Config().Edit3->text(), text);
  }
}

// The wheel turned over a list on its way across the page: only the focused list changes.
TEST_F(SoundChoices, TheWheelChangesOnlyTheFocusedList) {
  TF_Config& c = OpenDialog();
  const auto turn = [](QComboBox* box) {
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    return wheel.isAccepted();
  };
  for (QComboBox* box : {c.ComboBox1, c.ComboBox2, c.ComboBox3, c.ComboBox4, c.ComboBox5}) {
    SCOPED_TRACE(box->objectName().toStdString());
    ASSERT_TRUE(box->isEnabled());
    box->setCurrentIndex(1);
    c.Button1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&c] { return c.Button1->hasFocus(); }, 2000));
    Sound.Clear();
    // Taken by the list, so that no parent scrolls instead.
    EXPECT_TRUE(turn(box));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(Sound.Plays().empty());
    EXPECT_TRUE(Sound.Beeps().empty());

    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 2000));
    turn(box);
    EXPECT_EQ(box->currentIndex(), 2);
  }
}

}  // namespace
