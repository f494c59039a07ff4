// The program's sound output on its own, driven from the command line, for the tests and the
// bench that run it against a real sound server: it names the stream, plays a file (now, or
// armed for a moment and then played again as the alarm engine's tick does), asks whether it
// can be heard, and prints what it was told.
//   sound_probe [--name TEXT] [--role alarm|event] [--full] [--play FILE] [--loop]
//               [--at EPOCH] [--tick-ms MS] [--prepare-ms MS] [--check] [--hold-ms MS]
// --at EPOCH: the play is armed (after the device was opened --prepare-ms ahead) for that
//   moment of the real clock (seconds since the epoch), and played again --tick-ms after it.
//   Without --at the file plays at once (at EPOCH + --tick-ms when only --tick is given).
// --tick EPOCH: play unarmed at EPOCH + --tick-ms, the device opened --prepare-ms ahead.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "sound_output.h"

namespace {

using namespace std::chrono;

const char* Word(TAudibility audibility) {
  switch (audibility) {
    case TAudibility::Audible:
      return "audible";
    case TAudibility::Unknown:
      return "unknown";
    case TAudibility::Muted:
      return "muted";
    case TAudibility::ZeroVolume:
      return "zero";
    case TAudibility::NoOutput:
      return "none";
  }
  return "?";
}

// The steady clock's moment for a moment of the real clock.
steady_clock::time_point SteadyAt(double epoch) {
  const double now = duration<double>(system_clock::now().time_since_epoch()).count();
  return steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(epoch - now));
}

int Usage() {
  std::fprintf(stderr,
               "usage: sound_probe [--name TEXT] [--role alarm|event] [--full] [--play FILE] "
               "[--loop] [--at EPOCH | --tick EPOCH] [--tick-ms MS] [--prepare-ms MS] [--check] "
               "[--hold-ms MS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  TStreamInfo stream;
  std::string file;
  bool loop = false, check = false, armed = false, timed = false;
  double epoch = 0;
  int tickMs = 3, prepareMs = 5000, holdMs = 2000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--name" && more) {
      stream.Name = argv[++i];
    } else if (arg == "--role" && more) {
      stream.Role = std::strcmp(argv[++i], "alarm") == 0 ? TStreamRole::Alarm : TStreamRole::Event;
    } else if (arg == "--full") {
      stream.FullVolume = true;
    } else if (arg == "--play" && more) {
      file = argv[++i];
    } else if (arg == "--loop") {
      loop = true;
    } else if ((arg == "--at" || arg == "--tick") && more) {
      armed = arg == "--at";
      timed = true;
      epoch = std::atof(argv[++i]);
    } else if (arg == "--tick-ms" && more) {
      tickMs = std::atoi(argv[++i]);
    } else if (arg == "--prepare-ms" && more) {
      prepareMs = std::atoi(argv[++i]);
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--hold-ms" && more) {
      holdMs = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  const unsigned flags = SND_ASYNC | (loop ? SND_LOOP : 0);
  std::unique_ptr<TSoundOutput> out = CreateSdlSoundOutput();
  out->SetStream(stream);

  steady_clock::time_point at{};
  if (timed) {
    at = SteadyAt(epoch);
    std::this_thread::sleep_until(at - milliseconds(prepareMs));
    // Every second ahead, as the engine does in the seconds before a minute that sounds.
    for (auto ahead = at - milliseconds(prepareMs); ahead < at; ahead += seconds(1)) {
      std::this_thread::sleep_until(ahead);
      if (armed)
        out->PlayAt(file, flags, at);
      else
        out->Prepare();
    }
    std::this_thread::sleep_until(at + milliseconds(tickMs));
  }
  // The alarm's tick: the same sound at the same moment when it was armed for it.
  if (!file.empty()) {
    if (timed && armed)
      out->PlayAt(file, flags, at);
    else
      out->PlaySound(file, flags);
  }
  std::printf("played\n");
  std::fflush(stdout);

  std::promise<TAudibility> told;
  if (check) {
    out->CheckAudible(nullptr, [&told](TAudibility audibility) { told.set_value(audibility); });
    const TAudibility audibility = told.get_future().get();
    std::printf("audibility: %s\n", Word(audibility));
    const std::string text = SilentAlertText(audibility, stream.Name);
    if (!text.empty()) std::printf("text: %s\n", text.c_str());
    std::fflush(stdout);
  }
  std::this_thread::sleep_for(milliseconds(holdMs));
  out->Shutdown();
  return 0;
}
