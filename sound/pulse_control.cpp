#include "pulse_control.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

// How long a check waits for the stream to show up on the server, and then to be linked to
// an output.
constexpr pa_usec_t SearchLimitUs = 3 * PA_USEC_PER_SEC;
constexpr pa_usec_t LinkLimitUs = 2 * PA_USEC_PER_SEC;

// A property that holds this process's id.
bool IsOwnPid(const char* value) {
  return value && std::to_string(getpid()) == value;
}

}  // namespace

TPulseControl::TPulseControl(const TPulseApi& api, std::function<void(int64_t)> latency)
    : Api(api), Latency(std::move(latency)) {}

TAudibility TPulseControl::Verdict(const std::string& sinkName, bool sinkMuted, bool sinkSilent) {
  // A server without any sound device plays into a sink of this name (PulseAudio's
  // module-always-sink, and PipeWire's PulseAudio interface likewise).
  if (sinkName == "auto_null") return TAudibility::NoOutput;
  if (sinkMuted) return TAudibility::Muted;
  if (sinkSilent) return TAudibility::ZeroVolume;
  return TAudibility::Audible;
}

bool TPulseControl::Start() {
  Loop = Api.pa_threaded_mainloop_new();
  if (!Loop) return false;
  Api.pa_threaded_mainloop_set_name(Loop, "sndPulse");
  pa_proplist* properties = Api.pa_proplist_new();
  Api.pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Dawnrook");
  Api.pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "org.dawnrook.Dawnrook");
  Api.pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "org.dawnrook.Dawnrook");
  Context = Api.pa_context_new_with_proplist(Api.pa_threaded_mainloop_get_api(Loop), "Dawnrook",
                                             properties);
  Api.pa_proplist_free(properties);
  if (!Context) return false;
  Api.pa_context_set_state_callback(Context, OnState, this);
  Api.pa_context_set_subscribe_callback(Context, OnEvent, this);
  // Never start a server of our own: a sound server is the desktop's.
  if (Api.pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    Phase = TPhase::Failed;
    return false;
  }
  return Api.pa_threaded_mainloop_start(Loop) == 0;
}

TPulseControl::~TPulseControl() {
  if (Loop) Api.pa_threaded_mainloop_lock(Loop);
  if (Context) {
    Api.pa_context_set_state_callback(Context, nullptr, nullptr);
    Api.pa_context_set_subscribe_callback(Context, nullptr, nullptr);
    if (Deadline) Api.pa_threaded_mainloop_get_api(Loop)->time_free(Deadline);
    Api.pa_context_disconnect(Context);
    Api.pa_context_unref(Context);
  }
  Answer(Waiting, TAudibility::Unknown);
  Answer(Checking, TAudibility::Unknown);
  if (Loop) {
    Api.pa_threaded_mainloop_unlock(Loop);
    Api.pa_threaded_mainloop_stop(Loop);
    Api.pa_threaded_mainloop_free(Loop);
  }
}

void TPulseControl::SetFullVolume() {
  Api.pa_threaded_mainloop_lock(Loop);
  WantFull = true;
  Process();
  Api.pa_threaded_mainloop_unlock(Loop);
}

void TPulseControl::RefreshLatency() {
  Api.pa_threaded_mainloop_lock(Loop);
  WantLatency = true;
  Process();
  Api.pa_threaded_mainloop_unlock(Loop);
}

void TPulseControl::Check(TDone done) {
  Api.pa_threaded_mainloop_lock(Loop);
  Waiting.push_back(std::move(done));
  if (Phase != TPhase::Found && Phase != TPhase::Failed) Rearm(SearchLimitUs);
  Process();
  Api.pa_threaded_mainloop_unlock(Loop);
}

void TPulseControl::NoteLatency(pa_usec_t us) {
  // PipeWire's PulseAudio interface tells no latency for a stream: unknown.
  if (us == 0) {
    Latency(-1);
    return;
  }
  // A sink's latency can jump while it settles (a null sink's by hundreds of milliseconds):
  // the median of the last three readings.
  Readings[ReadingCount++ % 3] = us;
  const pa_usec_t a = Readings[0], b = Readings[1], c = Readings[2];
  const pa_usec_t median =
      ReadingCount < 3 ? us : std::max(std::min(a, b), std::min(std::max(a, b), c));
  Latency(static_cast<int64_t>(median));
}

void TPulseControl::Rearm(pa_usec_t limit) {
  if (Deadline) Api.pa_threaded_mainloop_get_api(Loop)->time_free(Deadline);
  Deadline = Api.pa_context_rttime_new(Context, Api.pa_rtclock_now() + limit, OnDeadline, this);
}

void TPulseControl::Answer(std::vector<TDone>& waiters, TAudibility audibility) {
  std::vector<TDone> now = std::exchange(waiters, {});
  for (TDone& done : now) done(audibility);
}

void TPulseControl::Drop(pa_operation* operation) {
  if (operation) Api.pa_operation_unref(operation);
}

void TPulseControl::OnState(pa_context* context, void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  switch (control->Api.pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      control->Phase = TPhase::Searching;
      control->Drop(control->Api.pa_context_subscribe(
          context,
          static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK_INPUT |
                                              PA_SUBSCRIPTION_MASK_CLIENT),
          nullptr, nullptr));
      control->Search();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      control->Phase = TPhase::Failed;
      control->Answer(control->Waiting, TAudibility::Unknown);
      control->Answer(control->Checking, TAudibility::Unknown);
      break;
    default:
      break;
  }
}

void TPulseControl::OnEvent(pa_context*, pa_subscription_event_type_t type, uint32_t index,
                            void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
  const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
  if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT && kind == PA_SUBSCRIPTION_EVENT_REMOVE &&
      index == control->Stream) {
    control->Stream = PA_INVALID_INDEX;
    control->Phase = TPhase::Searching;
  }
  // A stream that turns up (or its client) may be the one SDL is opening.
  if (control->Phase == TPhase::Searching && kind == PA_SUBSCRIPTION_EVENT_NEW) control->Search();
  // Ours, linked to an output at last?
  if (control->Linking && !control->Reading && index == control->Stream &&
      facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT && kind == PA_SUBSCRIPTION_EVENT_CHANGE) {
    control->Reading = true;
    control->Drop(control->Api.pa_context_get_sink_input_info(control->Context, control->Stream,
                                                              OnStreamRead, self));
  }
}

void TPulseControl::Search() {
  if (Searching) {
    SearchAgain = true;
    return;
  }
  Searching = true;
  SearchAgain = false;
  OwnClients.clear();
  Drop(Api.pa_context_get_client_info_list(Context, OnClient, this));
}

bool TPulseControl::Mine(const pa_proplist* properties, uint32_t client) const {
  // SDL's PulseAudio backend names the process on the stream; its PipeWire backend only on
  // the client that owns it.
  if (IsOwnPid(Api.pa_proplist_gets(properties, PA_PROP_APPLICATION_PROCESS_ID))) return true;
  return std::find(OwnClients.begin(), OwnClients.end(), client) != OwnClients.end();
}

void TPulseControl::OnClient(pa_context* context, const pa_client_info* info, int eol, void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  if (eol < 0) {
    control->Searching = false;
    return;
  }
  if (!eol) {
    if (IsOwnPid(control->Api.pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID)))
      control->OwnClients.push_back(info->index);
    return;
  }
  control->Drop(control->Api.pa_context_get_sink_input_info_list(context, OnStreamListed, self));
}

void TPulseControl::OnStreamListed(pa_context*, const pa_sink_input_info* info, int eol,
                                   void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  if (!eol) {
    if (control->Stream == PA_INVALID_INDEX && control->Mine(info->proplist, info->client)) {
      control->Stream = info->index;
      control->Channels = std::max<uint8_t>(info->volume.channels, 1);
    }
    return;
  }
  control->Searching = false;
  if (control->Stream != PA_INVALID_INDEX) {
    control->Phase = TPhase::Found;
    control->WantLatency = true;
    control->Process();
  } else if (control->SearchAgain) {
    control->Search();
  }
}

void TPulseControl::OnDeadline(pa_mainloop_api* api, pa_time_event* event, const struct timeval*,
                               void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  api->time_free(event);
  control->Deadline = nullptr;
  if (control->Linking) {
    // Found, but never linked to an output: there is none to hear it on.
    control->Linking = false;
    control->Answer(control->Checking, TAudibility::NoOutput);
    control->Process();
  } else if (control->Phase != TPhase::Found) {
    control->Answer(control->Waiting, TAudibility::Unknown);
  }
}

void TPulseControl::Process() {
  if (Phase == TPhase::Failed) {
    Answer(Waiting, TAudibility::Unknown);
    return;
  }
  if (Phase != TPhase::Found) return;
  if (WantFull) {
    WantFull = false;
    pa_cvolume full;
    Api.pa_cvolume_set(&full, Channels, PA_VOLUME_NORM);
    Drop(Api.pa_context_set_sink_input_volume(Context, Stream, &full, nullptr, nullptr));
    Drop(Api.pa_context_set_sink_input_mute(Context, Stream, 0, nullptr, nullptr));
  }
  if (Reading || (Waiting.empty() && !WantLatency)) return;
  // The server answers in the order it was asked: what is read follows the volume set.
  Reading = true;
  WantLatency = false;
  for (TDone& done : std::exchange(Waiting, {})) Checking.push_back(std::move(done));
  Drop(Api.pa_context_get_sink_input_info(Context, Stream, OnStreamRead, this));
}

void TPulseControl::OnStreamRead(pa_context* context, const pa_sink_input_info* info, int eol,
                                 void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  if (!eol) {
    control->NoteLatency(info->buffer_usec + info->sink_usec);
    if (control->Checking.empty()) return;
    if (info->sink == PA_INVALID_INDEX) {
      // A PipeWire stream is linked to its output by the session manager a moment after it
      // appears: it has none only if none comes.
      if (!control->Linking) {
        control->Linking = true;
        control->Rearm(LinkLimitUs);
      }
      return;
    }
    control->Linking = false;
    control->Drop(
        control->Api.pa_context_get_sink_info_by_index(context, info->sink, OnSink, self));
    return;
  }
  // The sink's answer (or none: the stream is gone) ends the read.
  if (control->Linking && eol > 0) {
    control->Reading = false;  // read again when the stream changes, or answered at the limit
  } else if (control->Checking.empty() || eol < 0) {
    control->Reading = false;
    control->Answer(control->Checking, TAudibility::Unknown);
    control->Process();
  }
}

void TPulseControl::OnSink(pa_context*, const pa_sink_info* info, int eol, void* self) {
  auto* control = static_cast<TPulseControl*>(self);
  if (!eol) {
    control->Answer(control->Checking,
                    Verdict(info->name ? info->name : "", info->mute != 0,
                            control->Api.pa_cvolume_max(&info->volume) == PA_VOLUME_MUTED));
    return;
  }
  control->Reading = false;
  control->Answer(control->Checking, TAudibility::Unknown);
  control->Process();
}
