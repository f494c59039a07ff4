#include "minute_sound.h"

#include <algorithm>
#include <chrono>

#include "alert.h"
#include "alert_text.h"
#include "clock_logic.h"
#include "engine_words.h"
#include "settings.h"

namespace {

int64_t MinuteStart(int64_t wall) {
  return wall - ((wall % 60) + 60) % 60;
}

}  // namespace

TMinuteSound::TMinuteSound(TSoundOutput* sound, std::string soundDir,
                           std::function<TimePoint()> steady)
    : Sound(sound), SoundDir(std::move(soundDir)), Steady(std::move(steady)) {}

void TMinuteSound::Warm(const TSystemTime& now, int64_t wall,
                        const std::vector<std::string>& alarms, const TSettings& s) {
  if (!WarmSecond(now.wSecond)) return;
  const TWallMinute next =
      NextWallMinute(now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute);
  TAsked want;
  want.MinuteWall = MinuteStart(wall) + 60;
  TStreamInfo stream;
  bool rises = false;
  if ((s.AlarmUseSoundCard || s.AlarmUsePCSpeaker) && !alarms.empty()) {
    rises = true;
    stream = AlarmStream(ShownNames(alarms));
    const std::string file = LevelSoundFile(SoundDir, "ring_", s.AlarmSCmode, s.AlarmExternalFile);
    if (s.AlarmUseSoundCard && SoundFileExists(file)) {
      want.File = file;
      want.Flags = SND_ASYNC | SND_LOOP;
    }
  } else if ((s.SignalUseSoundCard || s.SignalUsePCSpeaker) &&
             SignalDue(s.SignalInterval, next.Minute)) {
    stream = SignalStream();
    const std::string file =
        LevelSoundFile(SoundDir, "signal_", s.SignalSCmode, s.SignalExternalFile);
    if (s.SignalUseSoundCard && SoundFileExists(file)) {
      want.File = file;
      want.Flags = SND_ASYNC;
    }
  } else {
    if (Asked && !Asked->File.empty()) Sound->Disarm(Asked->At);
    Asked.reset();
    return;
  }
  want.Stream = stream.Name;
  const bool same = Asked && Asked->MinuteWall == want.MinuteWall && Asked->File == want.File &&
                    Asked->Flags == want.Flags && Asked->Stream == want.Stream &&
                    (!rises || AlarmRise(s, Asked->At) == Asked->Rise);
  if (same) {
    want.Rise = Asked->Rise;
    want.At = Asked->At;
  } else {
    // The minute by the local clock, placed on the steady clock the sound output keeps.
    const int toMinuteMs = (59 - std::clamp(now.wSecond, 0, 59)) * 1000 +
                           (1000 - std::clamp(now.wMilliseconds, 0, 999));
    want.At = (Steady ? Steady() : std::chrono::steady_clock::now()) +
              std::chrono::milliseconds(toMinuteMs);
    if (Asked && !Asked->File.empty() && want.File.empty()) Sound->Disarm(Asked->At);
    // The ring rises from its minute, as the alert that takes it over will ask.
    if (rises) want.Rise = stream.Rise = AlarmRise(s, want.At);
    Sound->SetStream(stream);
  }
  // Asked again every warm second, which changes nothing for the output unless something
  // else played meanwhile; and the device's idle period counts from the last.
  if (want.File.empty())
    Sound->Prepare();
  else
    Sound->PlayAt(want.File, want.Flags, want.At);
  Asked = std::move(want);
}

std::optional<TMinuteSound::TimePoint> TMinuteSound::AskedFor(int64_t minuteWall) const {
  if (Asked && Asked->MinuteWall == minuteWall) return Asked->At;
  return std::nullopt;
}

void TMinuteSound::MinuteDone(int64_t minuteWall, bool played) {
  if (!Asked || Asked->MinuteWall > minuteWall) return;
  if (!played && !Asked->File.empty()) Sound->Disarm(Asked->At);
  Asked.reset();
}

void TMinuteSound::WarmForAlert(const TStreamInfo& stream, const TSettings& s) {
  if (!s.AlarmUseSoundCard && !s.AlarmUsePCSpeaker) return;
  // A sound asked for at the minute keeps its stream: naming another could open the device
  // anew and lose it.
  if (!Asked || Asked->File.empty()) Sound->SetStream(stream);
  Sound->Prepare();
}

bool TMinuteSound::PlaySignal(const TSettings& s, bool ringing, std::optional<TimePoint> at) {
  // An alarm that starts ringing in this tick would cut the signal's sound short at once.
  std::string file;
  if (s.SignalUseSoundCard && (!ringing || !s.AlarmUseSoundCard))
    file = LevelSoundFile(SoundDir, "signal_", s.SignalSCmode, s.SignalExternalFile);
  const bool wav = !file.empty() && SoundFileExists(file);
  const int frequency = s.SignalUsePCSpeaker ? SignalBeepFrequency(s.SignalPCmode) : 0;
  if (wav || frequency) Sound->SetStream(SignalStream());
  if (wav) {
    if (at)
      Sound->PlayAt(file, SND_ASYNC, *at);
    else
      Sound->PlaySound(file, SND_ASYNC);
  }
  if (frequency) Sound->Beep(frequency, kSignalBeepMs);
  return wav;
}
