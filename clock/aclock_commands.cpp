// Commands from outside (a later start of the program, or D-Bus) do what the user's own
// gestures do.
#include <QAction>

#include "aclock.h"
#include "tf_config.h"

bool TF_AClock::RunCommand(TCommand command) {
  switch (command) {
    case TCommand::Show:
      // As "Restore clock" when hidden; brought to the front either way.
      if (!isVisible()) mHideShowClick();
      raise();
      activateWindow();
      return true;
    case TCommand::Configure:
      mConfigureClick();
      return true;
    case TCommand::Silence: {
      // As a press on the face.
      const bool ringing = Alerting;
      if (ringing) StopAlert();
      return ringing;
    }
    case TCommand::Snooze:
      return Snooze();
    case TCommand::Quit:
      // As Exit answered with Yes.
      emit ExitRequested();
      return true;
  }
  return false;
}
