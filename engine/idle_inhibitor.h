// Keeping the session from going idle (and an idle-suspend policy from putting the machine to
// sleep) while an alert rings.
#pragma once

class TIdleInhibitor {
 public:
  virtual ~TIdleInhibitor() = default;
  // Takes the inhibitor; holding it already changes nothing.
  virtual void Hold() = 0;
  // Lets it go; not holding it changes nothing.
  virtual void Release() = 0;
  // Whether the session has taken it, as far as the session lets that be known: false while
  // it is being asked for, when it was refused, and when the session says it holds nothing.
  virtual bool IsHeld() const = 0;
};
