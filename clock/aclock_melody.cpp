// The alarm melody, played note by note: each tone on a short-lived worker thread so that
// the widget never waits for it, one worker at a time.
#include <QTimer>

#include "aclock.h"
#include "thr_beep.h"

void TF_AClock::BuildMelody(int index) {
  const std::vector<TNote> notes = MelodyNotes(index);
  if (!notes.empty()) Melody = notes;
}

void TF_AClock::StartMelody(int index, bool once) {
  Timer2->stop();
  Melody.clear();
  Timer2Tag = -1;
  BuildMelody(index);
  Timer2->setInterval(1);
  MelodyOnce = once;
  Timer2->start();
}

void TF_AClock::Timer2Timer() {
  if (BeepThread) {
    Timer2->setInterval(5);
    return;
  }
  if (Melody.empty()) {
    Timer2->stop();
    return;
  }
  if (++Timer2Tag == static_cast<int>(Melody.size())) {
    Timer2Tag = 0;
    if (MelodyOnce) {
      Timer2->stop();
      return;
    }
  }
  const TNote note = Melody[Timer2Tag];
  Timer2->setInterval(note.Duration + 5);
  if (note.Frequency == 0) return;
  BeepThread = new TTBeep(true, Sound());
  BeepThread->Frequency = note.Frequency;
  BeepThread->Duration = note.Duration;
  BeepThread->OnTerminate = [this](TTBeep* sender) { ithBeepTerminate(sender); };
  BeepThread->Resume();
}

void TF_AClock::ithBeepTerminate(TTBeep* sender) {
  sender->wait();
  delete sender;
  if (BeepThread == sender) BeepThread = nullptr;
}
