// The output's own line to a PulseAudio server (or PipeWire's PulseAudio interface), held
// while the audio device is open: it finds the stream SDL opened for this process, sets that
// stream's own volume full when an alert starts, reads the stream's latency, and tells
// whether the output it plays on can be heard. Everything runs on libpulse's own thread and
// never waits on the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pulse_api.h"
#include "sound_output.h"

class TPulseControl {
 public:
  using TDone = std::function<void(TAudibility)>;

  // api stays loaded for the control's life; latency receives the stream's latency (the
  // server's buffer and the output's) in microseconds, -1 when the server does not tell it,
  // on libpulse's thread.
  TPulseControl(const TPulseApi& api, std::function<void(int64_t)> latency);
  TPulseControl(const TPulseControl&) = delete;
  TPulseControl& operator=(const TPulseControl&) = delete;
  // Checks still waiting are answered Unknown.
  ~TPulseControl();

  // Connects in the background; false when libpulse could not even start.
  bool Start();
  // The stream's own volume full and unmuted, now or once the stream is found.
  void SetFullVolume();
  // done is called once, on libpulse's thread: as soon as the stream and its output are
  // known, Unknown when there is no server or no stream within a few seconds.
  void Check(TDone done);
  // The stream's latency read again (for a sound that is to start at a given moment).
  void RefreshLatency();

  // The verdict on an output: the fallback sink a server makes when it has no device
  // ("auto_null") is no output at all.
  static TAudibility Verdict(const std::string& sinkName, bool sinkMuted, bool sinkSilent);

 private:
  enum class TPhase { Connecting, Searching, Found, Failed };

  static void OnState(pa_context* context, void* self);
  static void OnEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                      void* self);
  static void OnClient(pa_context* context, const pa_client_info* info, int eol, void* self);
  static void OnStreamListed(pa_context* context, const pa_sink_input_info* info, int eol,
                             void* self);
  static void OnStreamRead(pa_context* context, const pa_sink_input_info* info, int eol,
                           void* self);
  static void OnSink(pa_context* context, const pa_sink_info* info, int eol, void* self);
  static void OnDeadline(pa_mainloop_api* api, pa_time_event* event, const struct timeval* tv,
                         void* self);

  // On libpulse's thread, under its lock.
  void Search();
  void Rearm(pa_usec_t limit);
  void NoteLatency(pa_usec_t us);
  void Process();
  void Answer(std::vector<TDone>& waiters, TAudibility audibility);
  void Drop(pa_operation* operation);
  bool Mine(const pa_proplist* properties, uint32_t client) const;

  const TPulseApi& Api;
  std::function<void(int64_t)> Latency;
  pa_threaded_mainloop* Loop = nullptr;
  pa_context* Context = nullptr;
  pa_time_event* Deadline = nullptr;

  TPhase Phase = TPhase::Connecting;
  bool Searching = false, SearchAgain = false;
  std::vector<uint32_t> OwnClients;
  uint32_t Stream = PA_INVALID_INDEX;
  uint8_t Channels = 2;
  bool WantFull = false, WantLatency = false, Reading = false;
  bool Linking = false;         // a check waits for the stream to be linked to an output
  std::vector<TDone> Waiting;   // checks not yet under way
  std::vector<TDone> Checking;  // checks whose answer is being read
  pa_usec_t Readings[3] = {};
  int ReadingCount = 0;
};
