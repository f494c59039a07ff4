// System-wide hot keys and the atom table they are registered under.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class THotKeyPlatform {
 public:
  virtual ~THotKeyPlatform() = default;

  // A process-wide table of named atoms with reference counts: the same name gives the
  // same atom until its last reference is deleted. 0 means no atom.
  uint16_t GlobalAddAtom(const std::string& name);
  void GlobalDeleteAtom(uint16_t atom);

  // Registers the virtual-key code vk with the MOD_* flags under id. False when the
  // combination cannot be had (another client owns it, or id is already in use).
  virtual bool RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) = 0;
  virtual bool UnregisterHotKey(int id) = 0;

  // Receives the id of a registered hot key when it is pressed (the WM_HOTKEY message).
  std::function<void(int id)> OnHotKey;

 private:
  struct TAtom {
    std::string Name;
    int Refs = 0;
  };
  std::map<uint16_t, TAtom> Atoms;
};
