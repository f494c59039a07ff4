// The alert: what rings now and everything that shows it, until something silences it. It
// holds every occurrence that rings (what comes due while it rings joins it), plays the sound
// and the melody, registers the alarm-off hot key, blinks the face's "ALARM" and steps the
// tray icon, shows the desktop notifications (the alarms' and the countdowns' apart), and
// says, while it sounds, whether the sound can be heard.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ringing.h"
#include "sound_output.h"

class QTimer;
class TClockFace;
class THotKeyPlatform;
class TMelodyPlayer;
class TNotifier;
class TSettingsStore;
enum class TAudibility;

// The streams the mixer shows: an alarm's under the names that ring, a countdown's, the
// timed signal's.
TStreamInfo AlarmStream(const std::string& names);
TStreamInfo TimerStream(const std::string& name);
TStreamInfo SignalStream();
struct TSettings;
// How an alarm's alert rises from start on, as the settings say; nullopt: full at once.
std::optional<TRise> AlarmRise(const TSettings& s, TSoundOutput::TimePoint start);

struct TAlertDeps {
  TSoundOutput* Sound = nullptr;
  THotKeyPlatform* HotKeys = nullptr;  // none: no hot key
  TNotifier* Notifier = nullptr;       // none: no notification
  TMelodyPlayer* Melody = nullptr;
  TClockFace* Face = nullptr;  // where "ALARM" blinks
  std::string SoundDir;        // the built-in sound files, with a trailing slash
  // The clock the sound output places sounds on; empty: std::chrono::steady_clock.
  std::function<TSoundOutput::TimePoint()> Steady;
};

class TAlert : public QObject {
  Q_OBJECT

 public:
  TAlert(const TSettingsStore& store, TAlertDeps deps);
  ~TAlert() override;

  // Rings for these too, as the settings say at this moment: a start while ringing starts the
  // sound anew, and the notification names all that ring. minute: the moment of the minute
  // they are due at, for which the ring may have been armed already. True when a sound file
  // plays.
  bool StartAlert(std::vector<TRinging> items,
                  std::optional<TSoundOutput::TimePoint> minute = std::nullopt);
  // Silences everything; harmless when nothing rings (a WAV that plays still stops).
  void StopAlert();
  // StopAlert when something rings; whether it did.
  bool Silence();
  // The alarm-off hot key is let go (the hot-key field is being edited); the ring goes on.
  void ReleaseAlertHotKey();
  // A registered hot key was pressed.
  void WMHotKey(int id);
  // The blink: "ALARM" shown or hidden, the tray's next frame. Run by Timer1.
  void Timer1Timer();
  // The clock's tick: while the alert sounds, the sound server is asked again whether it can
  // be heard (the output muted or turned up, the stream moved).
  void Tick();

  bool Alerting() const { return IsAlerting; }
  // What rings, since the alert began (the next start rings it again if the program is killed
  // before it is answered).
  const std::vector<TRinging>& Ringing() const { return Items; }
  // The names of what rings, as the notification gives them.
  std::string Summary() const;
  // The tray icon's picture: 0..3 while an alert rings, 4 at rest.
  int TrayFrame() const { return Frame; }
  std::string ToolTip() const;

  // What the tooltip says besides: the pending snoozes ("07:40"), the last report of missed
  // alarms (until the next alert).
  void ShowSnoozedUntil(std::vector<std::string> untils);
  void ShowMissed(const std::string& report);
  // "Next: Wake, Mon 07:30, in 9 h 12 min" ("" for nothing ahead).
  void ShowNext(const std::string& next);
  const std::string& Next() const { return NextNote; }
  // "stop" or "snooze" from the notification, "snooze" for whoever snoozes.
  void NotifierAction(const std::string& action);

 signals:
  void AlertingChanged(bool alerting);
  // The tray icon's frame or tooltip changed.
  void TrayChanged();
  // What rang was answered (silenced or snoozed).
  void Answered();
  // The notification's Snooze.
  void SnoozeRequested();

 private:
  void CheckHeard();
  void HeardOrNot(uint64_t serial, TAudibility audibility);
  // The alarms' notification, the countdowns' notification: shown anew or told in place.
  void Notify(bool alarms, bool timers);
  void SetFrame(int frame);

  const TSettingsStore& Store;
  TAlertDeps Deps;
  bool IsAlerting = false;
  std::vector<TRinging> Items;
  bool Sounds = false;  // a file or the melody plays
  // How the alarms' sound rises, from the alert's start; kept while more joins it.
  std::optional<TRise> Rise;
  uint16_t AlertAtom = 0;
  std::unique_ptr<QTimer> Timer1;
  int Timer1Tag = -1;  // tray animation frame
  int Frame = 4;
  // Why the alert cannot be heard ("Sound is muted: Wake rings silently"), and which start an
  // answer of the sound server is for.
  std::string SilentNote;
  uint64_t Serial = 0;
  bool Awaiting = false;  // the server was asked, its answer has not come
  int AwaitedTicks = 0;
  std::vector<std::string> Untils;
  std::string MissedNote;
  std::string NextNote;
};
