#include "sdl_api.h"

#include <dlfcn.h>

namespace {

// dlerror's text, or a plain one when it has none.
std::string LoaderError(const std::string& what) {
  const char* text = dlerror();
  return text ? text : what;
}

template <typename F>
bool Resolve(void* library, const char* name, F& pointer, std::string* error) {
  dlerror();
  pointer = reinterpret_cast<F>(dlsym(library, name));
  if (pointer) return true;
  *error = LoaderError(std::string(name) + " not found");
  return false;
}

}  // namespace

bool TSdlApi::Load(const std::string& sdlLibrary, const std::string& mixerLibrary,
                   std::string* error) {
  Unload();
  // RTLD_LOCAL: nothing else in the program sees SDL's symbols. The mixer finds its SDL by
  // the same name, so both share one copy.
  Sdl = dlopen(sdlLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Sdl) {
    *error = LoaderError(sdlLibrary + " cannot be loaded");
    return false;
  }
  Mixer = dlopen(mixerLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Mixer) {
    *error = LoaderError(mixerLibrary + " cannot be loaded");
    Unload();
    return false;
  }
  bool ok = true;
#define DAWNROOK_SDL_RESOLVE(name) ok = ok && Resolve(Sdl, #name, name, error);
  DAWNROOK_SDL_FUNCTIONS(DAWNROOK_SDL_RESOLVE)
#undef DAWNROOK_SDL_RESOLVE
#define DAWNROOK_MIXER_RESOLVE(name) ok = ok && Resolve(Mixer, #name, name, error);
  DAWNROOK_MIXER_FUNCTIONS(DAWNROOK_MIXER_RESOLVE)
#undef DAWNROOK_MIXER_RESOLVE
  if (!ok) Unload();
  return ok;
}

void TSdlApi::Unload() {
#define DAWNROOK_SDL_CLEAR(name) name = nullptr;
  DAWNROOK_SDL_FUNCTIONS(DAWNROOK_SDL_CLEAR)
  DAWNROOK_MIXER_FUNCTIONS(DAWNROOK_SDL_CLEAR)
#undef DAWNROOK_SDL_CLEAR
  if (Mixer) dlclose(Mixer);
  if (Sdl) dlclose(Sdl);
  Mixer = Sdl = nullptr;
}
