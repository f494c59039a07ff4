#include "melody_player.h"

#include <QTimer>

#include "thr_beep.h"

TMelodyPlayer::TMelodyPlayer(TSoundOutput* sound) : Sound(sound), Timer2(new QTimer) {
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setTimerType(Qt::PreciseTimer);
  Timer2->setInterval(1000);
  QObject::connect(Timer2.get(), &QTimer::timeout, Timer2.get(), [this] { Timer2Timer(); });
}

TMelodyPlayer::~TMelodyPlayer() {
  Timer2->stop();
  if (BeepThread) {
    BeepThread->wait();
    delete BeepThread;
    BeepThread = nullptr;
  }
}

void TMelodyPlayer::StartMelody(int index, bool once) {
  Timer2->stop();
  Melody = MelodyNotes(index);
  Timer2Tag = -1;
  Timer2->setInterval(1);
  MelodyOnce = once;
  Timer2->start();
}

void TMelodyPlayer::Stop() {
  Timer2->stop();
}

void TMelodyPlayer::Timer2Timer() {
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
  BeepThread = new TTBeep(true, Sound);
  BeepThread->Frequency = note.Frequency;
  BeepThread->Duration = note.Duration;
  BeepThread->OnTerminate = [this](TTBeep* sender) { ithBeepTerminate(sender); };
  BeepThread->Resume();
}

void TMelodyPlayer::ithBeepTerminate(TTBeep* sender) {
  sender->wait();
  delete sender;
  if (BeepThread == sender) BeepThread = nullptr;
}
