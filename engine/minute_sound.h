// The sound of a minute that sounds, asked for ahead: opening the device takes a while
// (loading the libraries, reaching the sound server), too long for a sound that should start
// with its minute. In its last seconds the device is opened on the stream that will sound
// and the file asked for at the minute itself, so that the output starts it on time however
// late the tick comes; at the minute, what plays it asks for the same file at the same moment.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "local_time.h"
#include "sound_output.h"

struct TSettings;

class TMinuteSound {
 public:
  using TimePoint = TSoundOutput::TimePoint;
  // steady: the clock the output places sounds on (empty: std::chrono::steady_clock).
  TMinuteSound(TSoundOutput* sound, std::string soundDir, std::function<TimePoint()> steady);

  // A tick at local time now (wall: its wall second): in the seconds before a minute that
  // sounds, its sound is asked for; alarms: the names of the alarms that ring then.
  void Warm(const TSystemTime& now, int64_t wall, const std::vector<std::string>& alarms,
            const TSettings& s);
  // The moment the sound of the minute beginning at minuteWall was asked for, if it was.
  std::optional<TimePoint> AskedFor(int64_t minuteWall) const;
  // The tick of the minute beginning at minuteWall is over; played: whether it played a
  // sound file. What was asked for and nothing played (the alarm was switched off meanwhile)
  // is dropped.
  void MinuteDone(int64_t minuteWall, bool played);
  // Something else took the sound channel and its stream: the next second asks anew.
  void Forget() { Asked.reset(); }
  // An alert comes within seconds, at no whole minute (a snooze, a countdown): the device is
  // readied on its stream, unless a minute's sound keeps it.
  void WarmForAlert(const TStreamInfo& stream, const TSettings& s);
  // The timed signal of this minute (at: the moment asked for); ringing: an alarm starts
  // now and takes the channel. True when a sound file plays.
  bool PlaySignal(const TSettings& s, bool ringing, std::optional<TimePoint> at);

 private:
  TSoundOutput* Sound;
  std::string SoundDir;
  std::function<TimePoint()> Steady;
  struct TAsked {
    int64_t MinuteWall = 0;
    std::string File;  // none: the device only readied (a melody, a beep)
    unsigned Flags = 0;
    std::string Stream;
    TimePoint At;
    std::optional<TRise> Rise;
  };
  std::optional<TAsked> Asked;
};
