// The bench's ear on a sound server: records a sink's monitor into a raw file (s16le, 44100 Hz,
// stereo), logging "<seconds since the epoch> <bytes so far>" as each fragment arrives, and
// plays marker tones whose moment of sounding is known, so that the capture path's own
// latency can be measured in the same run and taken off what the capture shows.
//   capture SINK OUT.raw TIMES.log MARKERS
// MARKERS is a file the bench appends moments to (seconds since the epoch, one a line); each
// is answered in the file's sibling MARKERS.played by "<moment>" once its tone has been
// written to sound exactly then: 30 ms of 1 kHz at half scale.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr int FrameBytes = 4;
std::atomic<bool> Running = true;

double Now() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

pa_simple* Open(pa_stream_direction_t direction, const char* device, uint32_t bytes) {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 2};
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = direction == PA_STREAM_PLAYBACK ? bytes : static_cast<uint32_t>(-1);
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = direction == PA_STREAM_RECORD ? bytes : static_cast<uint32_t>(-1);
  int error = 0;
  pa_simple* s = pa_simple_new(nullptr, "Dawnrook bench", direction, device,
                               direction == PA_STREAM_RECORD ? "capture" : "marker", &spec, nullptr,
                               &attr, &error);
  if (!s) std::fprintf(stderr, "capture: %s\n", pa_strerror(error));
  return s;
}

// Plays silence, and each marker so that its first sample sounds at its moment: the moment a
// byte written now will sound is now + the stream's latency.
void Markers(const std::string& requests) {
  pa_simple* out = Open(PA_STREAM_PLAYBACK, nullptr, Rate * 3 / 100 * FrameBytes);
  if (!out) return;
  const std::vector<int16_t> silence(Rate / 200 * 2, 0);  // 5 ms
  std::vector<int16_t> tone;
  for (int i = 0; i < Rate * 30 / 1000; ++i) {
    const auto s = static_cast<int16_t>(16384 * std::sin(2 * std::numbers::pi * 1000 * i / Rate));
    tone.insert(tone.end(), {s, s});
  }
  std::ofstream played(requests + ".played", std::ios::app);
  size_t done = 0;
  int error = 0;
  while (Running) {
    std::vector<double> moments;
    {
      std::ifstream in(requests);
      for (double t; in >> t;) moments.push_back(t);
    }
    if (done < moments.size() && moments[done] - Now() < 0.3) {
      const double at = moments[done++];
      const double latency = pa_simple_get_latency(out, &error) / 1e6;
      const long gap = std::lround((at - Now() - latency) * Rate);
      if (gap >= 0) {
        const std::vector<int16_t> lead(static_cast<size_t>(gap) * 2, 0);
        pa_simple_write(out, lead.data(), lead.size() * 2, &error);
        pa_simple_write(out, tone.data(), tone.size() * 2, &error);
        played << std::fixed << at << std::endl;
      } else {
        played << std::fixed << at << " late" << std::endl;
      }
    }
    pa_simple_write(out, silence.data(), silence.size() * 2, &error);
  }
  pa_simple_free(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: capture SINK OUT.raw TIMES.log MARKERS\n");
    return 2;
  }
  std::signal(SIGTERM, [](int) { Running = false; });
  std::signal(SIGINT, [](int) { Running = false; });
  const std::string monitor = std::string(argv[1]) + ".monitor";
  pa_simple* in = Open(PA_STREAM_RECORD, monitor.c_str(), Rate / 200 * FrameBytes);
  if (!in) return 1;
  std::thread markers(Markers, std::string(argv[4]));
  std::FILE* raw = std::fopen(argv[2], "wb");
  std::FILE* times = std::fopen(argv[3], "w");
  if (!raw || !times) return 1;
  std::vector<char> block(Rate / 200 * FrameBytes);  // 5 ms
  long long total = 0;
  int error = 0;
  while (Running && pa_simple_read(in, block.data(), block.size(), &error) == 0) {
    const double now = Now();
    std::fwrite(block.data(), 1, block.size(), raw);
    std::fflush(raw);
    total += static_cast<long long>(block.size());
    std::fprintf(times, "%.6f %lld\n", now, total);
    std::fflush(times);
  }
  Running = false;
  markers.join();
  pa_simple_free(in);
  std::fclose(raw);
  std::fclose(times);
  return 0;
}
