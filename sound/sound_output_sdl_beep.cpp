// Beep tones: each on a mixer channel of its own, synthesized at the device's rate.
#include "sdl_sound_output.h"
#include "sound_format.h"
#include "wav_synth.h"

namespace sdl_output {

namespace {

constexpr double BeepAmplitude = 0.3;
constexpr int BeepFadeMs = 4;
constexpr int MinBeepHz = 20;
// Only this much of a longer tone is synthesized; the call still takes its whole duration.
constexpr int MaxSoundedBeepMs = 30000;

}  // namespace

void TSdlSoundOutput::ReapTails(bool halt) {
  for (int i = 0; i < BeepChannels; ++i) {
    TTail& tail = Tails[i];
    if (!tail.Chunk || (!halt && Api.Mix_Playing(i))) continue;
    Api.Mix_HaltChannel(i);  // under the mixer's lock: afterwards Pcm is no longer read
    Api.Mix_FreeChunk(std::exchange(tail.Chunk, nullptr));
    tail.Pcm = {};
    BeepBusy[i] = false;
  }
}

int TSdlSoundOutput::TakeBeepChannel() {
  ReapTails(false);
  for (int i = 0; i < BeepChannels; ++i) {
    if (!BeepBusy[i]) {
      BeepBusy[i] = true;
      return i;
    }
  }
  return -1;
}

void TSdlSoundOutput::Beep(int frequency, int durationMs) {
  if (durationMs <= 0) return;
  std::unique_lock lock(Mutex);
  if (Stopping) return;
  ++Calls;
  const std::optional<TRise> rise = Stream.Rise;
  int channel = -1;
  // Before the device is open its rate is unknown; the one asked for decides whether a
  // tone is worth opening it for.
  if (frequency >= MinBeepHz && frequency < OutputRate / 2 && Acquire(lock)) {
    if (frequency < Rate / 2) channel = TakeBeepChannel();
    if (channel < 0) Release();
  }
  if (channel < 0) {
    // Silent, but the caller's timing stays as with sound.
    Changed.wait_until(lock, Clock::now() + milliseconds(durationMs),
                       [this] { return Stopping.load(); });
  } else {
    const int rate = Rate;
    lock.unlock();
    const bool tail = SoundTone(channel, frequency, durationMs, rate, rise);
    lock.lock();
    if (!tail) BeepBusy[channel] = false;
    Release();
  }
  --Calls;
  Changed.notify_all();
}

bool TSdlSoundOutput::SoundTone(int channel, int frequency, int durationMs, int rate,
                                const std::optional<TRise>& rise) {
  const int frames =
      static_cast<int>(int64_t{std::min(durationMs, MaxSoundedBeepMs)} * rate / 1000);
  std::vector<float> tone =
      SineTone(rate, frequency, frames, BeepAmplitude, BeepFadeMs * rate / 1000);
  if (rise) {
    // The mixer starts the tone with its next buffer, heard about a latency later.
    const Clock::time_point heard = Clock::now() + std::chrono::microseconds(LatencyUs.load());
    for (size_t i = 0; i < tone.size(); ++i)
      tone[i] *= static_cast<float>(
          rise->GainAt(heard + std::chrono::microseconds(int64_t(i) * 1000000 / rate)));
  }
  std::vector<int16_t> pcm;
  pcm.reserve(tone.size() * OutputChannels);
  for (int16_t s : ToPcm16(tone, 1.0)) pcm.insert(pcm.end(), OutputChannels, s);

  // Mix_QuickLoad_RAW does not copy: pcm must outlive the chunk on the channel.
  Mix_Chunk* chunk = Api.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                           static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
  if (chunk && Api.Mix_PlayChannel(channel, chunk, 0) < 0) {
    Api.Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  // The call takes the tone's duration and no more. The mixer starts the tone at its next
  // buffer and so finishes it up to a buffer later; waiting for that would stretch every
  // tone of a melody (155 ms steps became 163 ms). The tail plays on, and its chunk is freed
  // once the channel is done with it.
  std::unique_lock lock(Mutex);
  Changed.wait_until(lock, Clock::now() + milliseconds(durationMs),
                     [this] { return Stopping.load(); });
  if (!chunk) return false;
  if (!Stopping && Api.Mix_Playing(channel)) {
    Tails[channel] = {chunk, std::move(pcm)};
    return true;
  }
  Api.Mix_HaltChannel(channel);  // under the mixer's lock: afterwards pcm is no longer read
  Api.Mix_FreeChunk(chunk);
  return false;
}

}  // namespace sdl_output
