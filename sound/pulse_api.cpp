/*
 * Fills a table of libpulse function pointers from one macro list, all or none.
 */
#include "pulse_api.h"

#include <dlfcn.h>

bool TPulseApi::Load(const std::string& library) {
  Unload();
  Library = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Library) return false;
  bool ok = true;
#define DAWNROOK_PULSE_RESOLVE(name) \
  ok = ok && (name = reinterpret_cast<decltype(name)>(dlsym(Library, #name))) != nullptr;
  // After the first missing symbol, ok short-circuits the remaining lookups; Unload then clears
  // the pointers already set.
  DAWNROOK_PULSE_FUNCTIONS(DAWNROOK_PULSE_RESOLVE)
#undef DAWNROOK_PULSE_RESOLVE
  if (!ok) Unload();
  return ok;
}

void TPulseApi::Unload() {
#define DAWNROOK_PULSE_CLEAR(name) name = nullptr;
  DAWNROOK_PULSE_FUNCTIONS(DAWNROOK_PULSE_CLEAR)
#undef DAWNROOK_PULSE_CLEAR
  if (Library) dlclose(Library);
  Library = nullptr;
}
