#include "fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <ctime>
#include <thread>

void TRecordingSound::PlaySound(const std::string& name, unsigned flags) {
  std::lock_guard<std::mutex> guard(Lock);
  PlayLog.push_back({name, flags});
}

void TRecordingSound::Beep(int frequency, int durationMs) {
  const auto start = std::chrono::steady_clock::now();
  Sounding = durationMs;
  if (BeepsTakeTime)
    std::this_thread::sleep_for(std::chrono::milliseconds(durationMs + BeepExtraMs));
  Sounding = 0;
  std::lock_guard<std::mutex> guard(Lock);
  BeepLog.push_back({frequency, durationMs, start, std::chrono::steady_clock::now()});
}

void TRecordingSound::SetStream(const TStreamInfo& stream) {
  Streams.push_back(stream);
}

void TRecordingSound::PlayAt(const std::string& name, unsigned flags, TimePoint at) {
  Arms.push_back({name, flags, at});
  if (at > (Now ? Now() : std::chrono::steady_clock::now())) {
    ++Prepares;
    return;
  }
  std::lock_guard<std::mutex> guard(Lock);
  PlayLog.push_back({name, flags});
}

void TRecordingSound::Disarm(TimePoint at) {
  Disarms.push_back(at);
}

void TRecordingSound::CheckAudible(QObject* context, std::function<void(TAudibility)> done) {
  if (done) Checks.push_back({context, context != nullptr, std::move(done)});
}

void TRecordingSound::Answer(TAudibility audibility) {
  // The list is emptied before any callback runs, so a check asked from inside one waits for the
  // next Answer. A check whose context has been destroyed is dropped uncalled.
  for (TCheck& check : std::exchange(Checks, {}))
    if (!check.Guarded || check.Context) check.Done(audibility);
}

std::vector<TRecordingSound::TPlay> TRecordingSound::Plays() const {
  std::lock_guard<std::mutex> guard(Lock);
  return PlayLog;
}

std::vector<TRecordingSound::TBeep> TRecordingSound::Beeps() const {
  std::lock_guard<std::mutex> guard(Lock);
  return BeepLog;
}

std::string TRecordingSound::Current() const {
  std::lock_guard<std::mutex> guard(Lock);
  return PlayLog.empty() ? std::string() : PlayLog.back().Name;
}

void TRecordingSound::Clear() {
  // Streams, Arms, pending checks and the counters survive this.
  std::lock_guard<std::mutex> guard(Lock);
  PlayLog.clear();
  BeepLog.clear();
}

bool TRecordingHotKeys::RegisterHotKey(int id, uint32_t modifiers, uint32_t vk) {
  ++RegisterCalls;
  // Refused calls are counted too, and a taken id keeps its first combination.
  if (Refuse || Registered.count(id)) return false;
  Registered[id] = {modifiers, vk};
  return true;
}

bool TRecordingHotKeys::UnregisterHotKey(int id) {
  ++UnregisterCalls;
  return Registered.erase(id) > 0;
}

void TFakeClock::Set(int year, int month, int day, int hour, int minute, int second) {
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  timegm(&t);  // fills in the weekday
  Now = TSystemTime{year, month, t.tm_wday, day, hour, minute, second, 0};
  // Drops any earlier epoch value, so WallSeconds works from the new Now.
  Wall.reset();
}

void TFakeClock::SetWall(int64_t wall) {
  const time_t secs = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&secs, &local);
  Now = TSystemTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec,  0};
  Wall = wall;
}

void TFakeClock::Pass(int64_t seconds) {
  // Read before SetWall replaces it. Adding in epoch seconds lets Now follow a daylight saving
  // change: Pass(45) adds 45000 to MonoMs whatever the local hour does.
  const int64_t wall = WallSeconds() + seconds;
  MonoMs += seconds * 1000;
  SetWall(wall);
}

int64_t TFakeClock::WallSeconds() const {
  if (Wall) return *Wall;
  tm t{};
  t.tm_year = Now.wYear - 1900;
  t.tm_mon = Now.wMonth - 1;
  t.tm_mday = Now.wDay;
  t.tm_hour = Now.wHour;
  t.tm_min = Now.wMinute;
  t.tm_sec = Now.wSecond;
  // Lets mktime decide whether daylight saving applies on that date.
  t.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&t));
}

namespace {

// Answers the box that is up, if any, as a user would, by its button; true when one was.
bool AnswerBox(int standardButton, TAnsweredBox* record, const std::function<void()>& onBox) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return false;
  if (record) {
    record->Caption = box->windowTitle();
    record->Text = box->text();
    record->Icon = box->icon();
    record->Buttons = static_cast<int>(box->standardButtons());
    record->DefaultButton =
        box->defaultButton() ? static_cast<int>(box->standardButton(box->defaultButton())) : 0;
    record->Seen = true;
  }
  if (onBox) onBox();
  // A box without the wanted button is rejected, so it doesn't stay up and block the test.
  if (QAbstractButton* button =
          box->button(static_cast<QMessageBox::StandardButton>(standardButton)))
    button->click();
  else
    box->reject();
  return true;
}

}  // namespace

void AnswerNextMessageBox(int standardButton, TAnsweredBox* record) {
  // Polls until the box is up.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, standardButton, record] {
    if (!AnswerBox(standardButton, record, nullptr)) return;
    timer->stop();
    // Deferred, because the timer is still emitting the signal that runs this lambda.
    timer->deleteLater();
  });
  timer->start();
}

TBoxAnswerer::TBoxAnswerer(int standardButton) : Timer(new QTimer) {
  Timer->setInterval(5);
  QObject::connect(Timer.get(), &QTimer::timeout, [this, standardButton] {
    TAnsweredBox record;
    // Recorded before the answer, so OnBox sees it too.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Polls that find no box must leave no entry in Boxes.
    if (!box) return;
    Boxes.push_back(record);
    AnswerBox(standardButton, &Boxes.back(), OnBox);
  });
  Timer->start();
}

TBoxAnswerer::~TBoxAnswerer() = default;
