// The dialog's previews of the sound choices: a file played once or looped, a signal tone, one
// pass of a melody. They share the one WAV channel with everything else the program plays.
#pragma once

#include <functional>
#include <string>

class TMelodyPlayer;
class TSoundOutput;

class TPreviews {
 public:
  // played: a preview has taken the sound channel (what was armed on it is gone).
  TPreviews(TSoundOutput* sound, TMelodyPlayer& melody, std::string soundDir,
            std::function<void()> played = {});

  // The built-in sound files' folder, with a trailing slash.
  const std::string& SoundDir() const { return Dir; }
  // A file that is there plays, in place of what plays.
  void PlayPreview(const std::string& file, bool loop);
  // The WAV that plays stops, whoever started it.
  void StopSound();
  // A signal tone for its 300 ms; no tone, no beep.
  void PreviewBeep(int frequency);
  // One pass of a melody from its first note.
  void PreviewMelody(int index);

 private:
  TSoundOutput* Sound;
  TMelodyPlayer& Melody;
  std::string Dir;
  std::function<void()> Played;
};
