#include "wav_voice.h"

#include <algorithm>
#include <utility>

#include "sound_format.h"

namespace {
constexpr int FrameBytes = OutputChannels * sizeof(int16_t);

uint32_t WholeFrames(const Mix_Chunk* chunk) {
  // Drops a trailing part of a frame, which MixSlot would otherwise read past: with 4-byte frames,
  // 4099 bytes count as 4096.
  return chunk->alen / FrameBytes * FrameBytes;
}
}  // namespace

void TWavVoice::Drop(TSlot& slot, TChunks& chunks) {
  if (slot.Chunk) chunks.push_back(slot.Chunk);
  slot = TSlot{};
}

TWavVoice::TChunks TWavVoice::Start(Mix_Chunk* chunk, bool loop, const std::string& name,
                                    unsigned flags, const std::optional<TRise>& rise) {
  std::lock_guard lock(Mutex);
  TChunks old = std::exchange(Finished, {});
  Drop(Playing, old);
  Drop(Armed, old);
  if (chunk && WholeFrames(chunk) > 0)
    Playing = TSlot{chunk, 0, loop, {}, name, flags, rise};
  else if (chunk)
    old.push_back(chunk);
  return old;
}

TWavVoice::TChunks TWavVoice::Arm(Mix_Chunk* chunk, bool loop, Clock::time_point at,
                                  const std::string& name, unsigned flags,
                                  const std::optional<TRise>& rise) {
  std::lock_guard lock(Mutex);
  TChunks old = std::exchange(Finished, {});
  Drop(Armed, old);
  if (chunk && WholeFrames(chunk) > 0)
    Armed = TSlot{chunk, 0, loop, at, name, flags, rise};
  else if (chunk)
    old.push_back(chunk);
  return old;
}

TWavVoice::TChunks TWavVoice::Disarm(Clock::time_point at) {
  std::lock_guard lock(Mutex);
  TChunks old = std::exchange(Finished, {});
  if (Armed.At == at) Drop(Armed, old);
  if (Playing.At == at) Drop(Playing, old);
  return old;
}

TWavVoice::TChunks TWavVoice::Stop() {
  std::lock_guard lock(Mutex);
  TChunks old = std::exchange(Finished, {});
  Drop(Playing, old);
  Drop(Armed, old);
  return old;
}

TWavVoice::TChunks TWavVoice::Retired() {
  std::lock_guard lock(Mutex);
  return std::exchange(Finished, {});
}

bool TWavVoice::ArmedAs(const std::string& name, unsigned flags, Clock::time_point at,
                        const std::optional<TRise>& rise) {
  std::lock_guard lock(Mutex);
  for (const TSlot* slot : {&Armed, &Playing}) {
    if (slot->Chunk && slot->At == at && slot->Name == name && slot->Flags == flags &&
        slot->Rise == rise)
      return true;
  }
  return false;
}

bool TWavVoice::Busy() {
  std::lock_guard lock(Mutex);
  return Playing.Chunk || Armed.Chunk;
}

bool TWavVoice::MixSlot(int16_t* out, int from, int to, Clock::time_point heard, int rate) {
  const auto* in = reinterpret_cast<const int16_t*>(Playing.Chunk->abuf);
  const uint32_t length = WholeFrames(Playing.Chunk);
  const std::optional<TRise>& rise = Playing.Rise;
  for (int frame = from; frame < to; ++frame) {
    if (Playing.Position >= length) {
      if (!Playing.Loop) return false;
      Playing.Position = 0;
    }
    const int16_t* sample = in + Playing.Position / sizeof(int16_t);
    // The gain of the moment this very frame is heard: a ramp without steps.
    const double gain =
        rise ? rise->GainAt(heard +
                            std::chrono::microseconds(int64_t{frame} * 1000000 / std::max(rate, 1)))
             : 1.0;
    for (int c = 0; c < OutputChannels; ++c) {
      const int scaled = rise ? static_cast<int>(sample[c] * gain) : sample[c];
      const int sum = out[frame * OutputChannels + c] + scaled;
      out[frame * OutputChannels + c] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
    Playing.Position += FrameBytes;
  }
  return Playing.Loop || Playing.Position < length;
}

void TWavVoice::Mix(uint8_t* stream, int len, Clock::time_point now, int64_t latencyUs, int rate) {
  std::lock_guard lock(Mutex);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / FrameBytes;
  int cut = frames;  // where the armed sound takes over
  if (Armed.Chunk) {
    // This buffer's first frame is heard at now + latency, the armed sound's first at At.
    const auto ahead = *Armed.At - now - std::chrono::microseconds(latencyUs);
    const int64_t wait =
        std::chrono::duration_cast<std::chrono::microseconds>(ahead).count() * rate / 1000000;
    if (wait < frames) cut = static_cast<int>(std::max<int64_t>(wait, 0));
  }
  const Clock::time_point heard = now + std::chrono::microseconds(latencyUs);
  if (Playing.Chunk && !MixSlot(out, 0, cut, heard, rate)) Drop(Playing, Finished);
  if (cut < frames) {
    Drop(Playing, Finished);
    Playing = std::exchange(Armed, TSlot{});
    if (!MixSlot(out, cut, frames, heard, rate)) Drop(Playing, Finished);
  }
}
