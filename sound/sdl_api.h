// SDL2 and SDL2_mixer loaded at run time. Linked directly they would make the dynamic
// loader map some forty more libraries (decoders, synthesizers, sound servers) at every
// start, for a program that usually plays nothing for hours; so they are loaded on the
// first sound and reached through this table. The headers still give the types.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";
constexpr const char* MixerLibraryName = "libSDL2_mixer-2.0.so.0";

// Every SDL and mixer function the sound output calls.
#define DAWNROOK_SDL_FUNCTIONS(X) \
  X(SDL_SetHint)                  \
  X(SDL_InitSubSystem)            \
  X(SDL_Quit)                     \
  X(SDL_GetError)                 \
  X(SDL_CreateThread)             \
  X(SDL_WaitThread)               \
  X(SDL_RWFromFP)                 \
  X(SDL_GetCurrentAudioDriver)
#define DAWNROOK_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudioDevice)            \
  X(Mix_QuerySpec)                  \
  X(Mix_AllocateChannels)           \
  X(Mix_CloseAudio)                 \
  X(Mix_LoadWAV_RW)                 \
  X(Mix_QuickLoad_RAW)              \
  X(Mix_FreeChunk)                  \
  X(Mix_PlayChannel)                \
  X(Mix_HaltChannel)                \
  X(Mix_Playing)                    \
  X(Mix_SetPostMix)

class TSdlApi {
 public:
  TSdlApi() = default;
  TSdlApi(const TSdlApi&) = delete;
  TSdlApi& operator=(const TSdlApi&) = delete;
  ~TSdlApi() { Unload(); }

  // Opens both libraries and looks up every function; false with the reason otherwise,
  // and then nothing stays loaded.
  bool Load(const std::string& sdlLibrary, const std::string& mixerLibrary, std::string* error);
  // Only once nothing runs SDL code any more (its threads included).
  void Unload();

#define DAWNROOK_SDL_POINTER(name) decltype(&::name) name = nullptr;
  DAWNROOK_SDL_FUNCTIONS(DAWNROOK_SDL_POINTER)
  DAWNROOK_MIXER_FUNCTIONS(DAWNROOK_SDL_POINTER)
#undef DAWNROOK_SDL_POINTER

 private:
  void* Sdl = nullptr;
  void* Mixer = nullptr;
};
