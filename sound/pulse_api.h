// libpulse loaded at run time, like SDL (sdl_api.h): only when the device is open on a
// PulseAudio or PipeWire server does the output reach the server itself, to set its own
// stream's volume and to see whether the output can be heard.
#pragma once

#include <pulse/pulseaudio.h>

#include <string>

constexpr const char* PulseLibraryName = "libpulse.so.0";

#define DAWNROOK_PULSE_FUNCTIONS(X)      \
  X(pa_threaded_mainloop_new)            \
  X(pa_threaded_mainloop_free)           \
  X(pa_threaded_mainloop_start)          \
  X(pa_threaded_mainloop_stop)           \
  X(pa_threaded_mainloop_lock)           \
  X(pa_threaded_mainloop_unlock)         \
  X(pa_threaded_mainloop_get_api)        \
  X(pa_threaded_mainloop_set_name)       \
  X(pa_proplist_new)                     \
  X(pa_proplist_free)                    \
  X(pa_proplist_sets)                    \
  X(pa_proplist_gets)                    \
  X(pa_context_new_with_proplist)        \
  X(pa_context_unref)                    \
  X(pa_context_connect)                  \
  X(pa_context_disconnect)               \
  X(pa_context_get_state)                \
  X(pa_context_set_state_callback)       \
  X(pa_context_set_subscribe_callback)   \
  X(pa_context_subscribe)                \
  X(pa_context_get_client_info_list)     \
  X(pa_context_get_sink_input_info)      \
  X(pa_context_get_sink_input_info_list) \
  X(pa_context_get_sink_info_by_index)   \
  X(pa_context_set_sink_input_volume)    \
  X(pa_context_set_sink_input_mute)      \
  X(pa_context_rttime_new)               \
  X(pa_rtclock_now)                      \
  X(pa_operation_unref)                  \
  X(pa_cvolume_set)                      \
  X(pa_cvolume_max)

class TPulseApi {
 public:
  TPulseApi() = default;
  TPulseApi(const TPulseApi&) = delete;
  TPulseApi& operator=(const TPulseApi&) = delete;
  ~TPulseApi() { Unload(); }

  // Opens the library and looks up every function; false otherwise, with nothing loaded.
  bool Load(const std::string& library);
  void Unload();
  bool Loaded() const { return Library != nullptr; }

#define DAWNROOK_PULSE_POINTER(name) decltype(&::name) name = nullptr;
  DAWNROOK_PULSE_FUNCTIONS(DAWNROOK_PULSE_POINTER)
#undef DAWNROOK_PULSE_POINTER

 private:
  void* Library = nullptr;
};
