#include "previews.h"

#include "clock_logic.h"
#include "melody_player.h"
#include "sound_output.h"

namespace {
const TStreamInfo kPreviewStream{"Preview", TStreamRole::Event, false, {}};
}

TPreviews::TPreviews(TSoundOutput* sound, TMelodyPlayer& melody, std::string soundDir,
                     std::function<void()> played)
    : Sound(sound), Melody(melody), Dir(std::move(soundDir)), Played(std::move(played)) {}

void TPreviews::PlayPreview(const std::string& file, bool loop) {
  if (!SoundFileExists(file)) return;
  Sound->SetStream(kPreviewStream);
  Sound->PlaySound(file, SND_ASYNC | (loop ? SND_LOOP : 0));
  if (Played) Played();
}

void TPreviews::StopSound() {
  Sound->PlaySound(std::string(), 0);
}

void TPreviews::PreviewBeep(int frequency) {
  if (!frequency) return;
  Sound->SetStream(kPreviewStream);
  Sound->Beep(frequency, kSignalBeepMs);
}

void TPreviews::PreviewMelody(int index) {
  Melody.StartMelody(index, true);
}
