// Test doubles for what the forms reach outside the program: the sound card, global hot
// keys and the local time.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hotkey.h"
#include "idle_inhibitor.h"
#include "local_time.h"
#include "notifier.h"
#include "sound_output.h"
#include "wake.h"

class TRecordingSound : public TSoundOutput {
 public:
  struct TPlay {
    std::string Name;
    unsigned Flags;
  };
  struct TBeep {
    int Frequency;
    int Duration;
    std::chrono::steady_clock::time_point Start;
    std::chrono::steady_clock::time_point End;
  };
  void PlaySound(const std::string& name, unsigned flags) override;
  // Takes the tone's duration, as the real one does, unless told not to.
  void Beep(int frequency, int durationMs) override;
  void Prepare() override { ++Prepares; }
  void SetStream(const TStreamInfo& stream) override;
  // Records what was asked for: a moment ahead of Now readies the device as Prepare does; one
  // that has come plays.
  void PlayAt(const std::string& name, unsigned flags, TimePoint at) override;
  void Disarm(TimePoint at) override;
  // Kept until Answer gives the sound server's verdict.
  void CheckAudible(QObject* context, std::function<void(TAudibility)> done) override;
  // Answers every check asked so far, on the caller's thread (GUI thread only).
  void Answer(TAudibility audibility);

  std::vector<TPlay> Plays() const;
  std::vector<TBeep> Beeps() const;
  // What the one WAV channel would be playing now: the last play, or "" after a stop.
  std::string Current() const;
  // The asked duration of the tone that sounds now, 0 when none does.
  std::atomic<int> Sounding{0};
  void Clear();
  bool BeepsTakeTime = true;
  // A device that is slow to finish: each tone takes this much longer than asked.
  int BeepExtraMs = 0;
  int Prepares = 0;  // GUI thread only
  // GUI thread only: the streams named, what was armed, how often it was dropped, and the
  // checks waiting for an answer.
  struct TArm {
    std::string Name;
    unsigned Flags;
    TimePoint At;
  };
  std::vector<TStreamInfo> Streams;
  std::vector<TArm> Arms;
  std::vector<TimePoint> Disarms;
  // The clock the armed moments are placed on; empty: std::chrono::steady_clock.
  std::function<TimePoint()> Now;
  int PendingChecks() const { return static_cast<int>(Checks.size()); }

 private:
  mutable std::mutex Lock;
  std::vector<TPlay> PlayLog;
  std::vector<TBeep> BeepLog;
  struct TCheck {
    QPointer<QObject> Context;
    bool Guarded;  // false: no context was given, so nothing can be gone
    std::function<void(TAudibility)> Done;
  };
  std::vector<TCheck> Checks;
};

class TRecordingHotKeys : public THotKeyPlatform {
 public:
  struct TRegistration {
    uint32_t Modifiers;
    uint32_t Vk;
  };
  bool RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) override;
  bool UnregisterHotKey(int id) override;
  std::map<int, TRegistration> Registered;
  int RegisterCalls = 0;
  int UnregisterCalls = 0;
  // A combination another client owns.
  bool Refuse = false;
};

// A settable local time, wall clock and monotonic clock.
class TFakeClock {
 public:
  TSystemTime Now;
  // Set by SetWall; otherwise the wall clock is Now read in the process's zone.
  std::optional<int64_t> Wall;
  int64_t MonoMs = 1000000;
  // Sets a date and time; the weekday comes from the date.
  void Set(int year, int month, int day, int hour, int minute, int second);
  // Sets the wall clock (seconds since the epoch) and Now to its local time.
  void SetWall(int64_t wall);
  // Moves wall and monotonic time on together, as time passes while awake.
  void Pass(int64_t seconds);
  int64_t WallSeconds() const;
  TLocalTimeSource Source() {
    return [this] { return Now; };
  }
  TWallClock WallSource() {
    return [this] { return WallSeconds(); };
  }
  TMonotonicClock MonoSource() {
    return [this] { return MonoMs; };
  }
  // A steady clock that stands where the wall clock and its milliseconds stand, so that a
  // moment placed on it from the local time comes when the local time does.
  std::function<std::chrono::steady_clock::time_point()> SteadySource() {
    return [this] {
      return std::chrono::steady_clock::time_point(
          std::chrono::milliseconds(WallSeconds() * 1000 + Now.wMilliseconds));
    };
  }
};

// Records what the widget asks of the notification server.
class TRecordingNotifier : public TNotifier {
 public:
  struct TShown {
    // "alert", "timer", "close", "missed", "leftover", "ahead", "snoozed", "close ahead",
    // "close snoozed"
    std::string Kind;
    std::string Summary;
    std::string Body;
  };
  void ShowAlert(const std::string& summary, const std::string& body) override {
    Log.push_back({"alert", summary, body});
  }
  void ShowTimerAlert(const std::string& summary, const std::string& body) override {
    Log.push_back({"timer", summary, body});
  }
  void CloseAlert() override { Log.push_back({"close", {}, {}}); }
  void ShowMissed(const std::string& summary, const std::string& body) override {
    Log.push_back({"missed", summary, body});
  }
  void ShowNotice(TNoticeKind kind, const std::string& summary, const std::string& action,
                  const std::string& caption) override {
    Log.push_back({kind == Ahead ? "ahead" : "snoozed", summary, action + " " + caption});
  }
  void CloseNotice(TNoticeKind kind) override {
    Log.push_back({kind == Ahead ? "close ahead" : "close snoozed", {}, {}});
  }
  std::string AlertHandle() const override { return Handle; }
  void CloseLeftOver(const std::string& handle) override {
    Log.push_back({"leftover", handle, {}});
  }
  // The server's name for the alert's notification, as a test sets it; told when it changes.
  void SetHandle(const std::string& handle) {
    Handle = handle;
    if (OnHandleChanged) OnHandleChanged();
  }
  std::string Handle;
  std::vector<TShown> Of(const std::string& kind) const {
    std::vector<TShown> shown;
    for (const TShown& s : Log)
      if (s.Kind == kind) shown.push_back(s);
    return shown;
  }
  std::vector<TShown> Log;
};

// Records the wake requests and what is asked of the idle inhibitor.
class TRecordingWake : public TWakePort {
 public:
  void Arm(int64_t wallSeconds) override { Log.push_back("arm " + std::to_string(wallSeconds)); }
  void Disarm() override { Log.push_back("disarm"); }
  void DisarmBeforeExit() override { Log.push_back("exit"); }
  TWakeStatus Status() const override { return Said; }
  std::vector<std::string> Log;
  TWakeStatus Said{true, "by the system's alarm timer"};
};

class TRecordingInhibitor : public TIdleInhibitor {
 public:
  void Hold() override {
    Log.push_back("hold");
    Held = true;
  }
  void Release() override {
    Log.push_back("release");
    Held = false;
  }
  bool IsHeld() const override { return Held; }
  std::vector<std::string> Log;
  bool Held = false;
};

// Answers the next modal message box with the given standard button and records it.
struct TAnsweredBox {
  QString Caption;
  QString Text;
  int Icon = -1;
  int Buttons = 0;        // QMessageBox::StandardButtons of the box
  int DefaultButton = 0;  // the QMessageBox::StandardButton that Enter presses
  bool Seen = false;
};
void AnswerNextMessageBox(int standardButton, TAnsweredBox* record = nullptr);

// Answers every modal message box with the given standard button while it lives, and
// records each; a test that expects no box sees none recorded.
class TBoxAnswerer {
 public:
  explicit TBoxAnswerer(int standardButton);
  ~TBoxAnswerer();
  std::vector<TAnsweredBox> Boxes;
  std::function<void()> OnBox;  // runs while a box shows, before it is answered

 private:
  std::unique_ptr<QTimer> Timer;
};
