/*
 * Keeps a table of named atoms with reference counts, in which names that differ only in letter
 * case share one atom.
 */
#include "hotkey.h"

#include <strings.h>

uint16_t THotKeyPlatform::GlobalAddAtom(const std::string& name) {
  if (name.empty()) return 0;
  for (auto& [atom, entry] : Atoms) {
    if (strcasecmp(entry.Name.c_str(), name.c_str()) == 0) {
      ++entry.Refs;
      return atom;
    }
  }
  // String atoms live in 0xC000..0xFFFF.
  for (uint32_t atom = 0xC000; atom <= 0xFFFF; ++atom) {
    // The 32-bit counter can pass 0xFFFF; a 16-bit one would wrap and loop on.
    if (!Atoms.count(static_cast<uint16_t>(atom))) {
      Atoms[static_cast<uint16_t>(atom)] = {name, 1};
      return static_cast<uint16_t>(atom);
    }
  }
  return 0;
}

void THotKeyPlatform::GlobalDeleteAtom(uint16_t atom) {
  auto it = Atoms.find(atom);
  if (it == Atoms.end()) return;
  if (--it->second.Refs <= 0) Atoms.erase(it);
}
