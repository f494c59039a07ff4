// The PC-speaker melody, played note by note: each tone on a short-lived worker thread (at
// most one at a time, so nothing waits for a tone), the rests in silence, repeated while an
// alert rings or once for a preview. A stop lets the tone that sounds end.
#pragma once

#include <memory>
#include <vector>

#include "clock_logic.h"

class QTimer;
class TSoundOutput;
class TTBeep;

class TMelodyPlayer {
 public:
  explicit TMelodyPlayer(TSoundOutput* sound);
  // Waits for a tone that still sounds: its thread must end before its owner.
  ~TMelodyPlayer();
  TMelodyPlayer(const TMelodyPlayer&) = delete;
  TMelodyPlayer& operator=(const TMelodyPlayer&) = delete;

  // Plays the melody of a list index from its first note (an index without one: nothing);
  // once: a single pass.
  void StartMelody(int index, bool once);
  // No further note starts.
  void Stop();

 private:
  // The next note, run by Timer2.
  void Timer2Timer();
  void ithBeepTerminate(TTBeep* sender);

  TSoundOutput* Sound;
  std::unique_ptr<QTimer> Timer2;
  int Timer2Tag = -1;  // melody position
  std::vector<TNote> Melody;
  bool MelodyOnce = false;
  TTBeep* BeepThread = nullptr;
};
