#include "alert_text.h"

#include <algorithm>
#include <map>

std::string AlertNames(const std::vector<std::string>& names, size_t maxNamed,
                       const TShownWords& words) {
  std::string text;
  const size_t named = std::min(names.size(), maxNamed);
  for (size_t i = 0; i < named; ++i) text += (i ? words.Comma : std::string()) + names[i];
  if (names.size() > named) text += words.AndMore(static_cast<int64_t>(names.size() - named));
  return text;
}

std::string AlertTimes(const std::vector<TAlertTime>& times, size_t maxNamed,
                       const TShownWords& words) {
  // Times that are as late go together, and the lateness is said once for them; each time is
  // said once.
  struct TGroup {
    int LateMinutes;
    std::vector<std::string> Times;
  };
  std::vector<TGroup> groups;
  std::vector<std::string> seen;
  for (const TAlertTime& t : times) {
    if (std::find(seen.begin(), seen.end(), t.Time) != seen.end()) continue;
    seen.push_back(t.Time);
    if (groups.empty() || groups.back().LateMinutes != t.LateMinutes)
      groups.push_back({t.LateMinutes, {}});
    groups.back().Times.push_back(t.Time);
  }
  std::string text;
  size_t named = 0;
  for (const TGroup& g : groups) {
    const size_t before = named;
    for (const std::string& time : g.Times) {
      if (named == maxNamed) break;
      text += (named ? words.Comma : std::string()) + time;
      ++named;
    }
    if (named > before && g.LateMinutes > 0) text += " \u2014 " + words.MinutesLate(g.LateMinutes);
  }
  if (seen.size() > named) text += words.AndMore(static_cast<int64_t>(seen.size() - named));
  return text;
}

std::vector<std::optional<size_t>> AlarmEdits(const std::vector<TAlarmKey>& before,
                                              const std::vector<TAlarmKey>& after) {
  std::vector<std::optional<size_t>> edits(before.size());
  // The alarms that are in both lists, each one once: identical alarms pair up in order.
  std::map<TAlarmKey, std::vector<size_t>> free;
  for (size_t j = after.size(); j-- > 0;) free[after[j]].push_back(j);
  std::vector<bool> taken(after.size(), false);
  std::vector<size_t> changed;
  for (size_t i = 0; i < before.size(); ++i) {
    auto it = free.find(before[i]);
    if (it != free.end() && !it->second.empty()) {
      edits[i] = it->second.back();
      taken[*edits[i]] = true;
      it->second.pop_back();
    } else {
      changed.push_back(i);
    }
  }
  // The dialog changes one alarm at a time: an edit in place leaves the list as long.
  if (before.size() != after.size()) return edits;
  size_t next = 0;
  for (size_t i : changed) {
    while (next < after.size() && taken[next]) ++next;
    if (next == after.size()) break;
    edits[i] = next++;
  }
  return edits;
}
