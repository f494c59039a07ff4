#include "thr_beep.h"

#include <pthread.h>

#include "sound_output.h"

TTBeep::TTBeep(bool createSuspended, TSoundOutput* sound, QObject* parent)
    : QThread(parent), Sound(sound) {
  // finished is emitted on the worker thread; queued to this object it runs on the owner's.
  connect(
      this, &QThread::finished, this,
      [this] {
        // A copy runs, so the handler may destroy the worker and with it OnTerminate.
        if (const auto handler = OnTerminate) handler(this);
      },
      Qt::QueuedConnection);
  if (!createSuspended) start();
}

TTBeep::~TTBeep() {
  wait();
}

void TTBeep::Execute() {
  SetName();
  if (Sound) Sound->Beep(Frequency, Duration);
}

void TTBeep::SetName() {
  pthread_setname_np(pthread_self(), "thBeep");
}
