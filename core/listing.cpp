#include "listing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "alarm_plan.h"
#include "clock_logic.h"
#include "gen_func.h"
#include "shown_text.h"

namespace {

const char* const kDayCodes[] = {"su", "mo", "tu", "we", "th", "fr", "sa"};

// Characters, not bytes, so that names line up.
size_t Width(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, size_t width) {
  const size_t w = Width(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

// The days as the Alarms page shows them.
std::string DaysOf(const std::string& mask) {
  std::string days;
  for (int d = 0; d < 7; ++d) {
    if (!AlarmActiveOn(mask, d)) continue;
    if (!days.empty()) days += ' ';
    days += ShownText("TF_ConfigLayout", WeekdayName(d));
  }
  return days.empty() ? ShownText("Days", "once") : days;
}

// The length of the UTF-8 sequence starting at text[i], or 0 when none is there.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  size_t length = 0;
  uint32_t low = 0;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF)
    length = 2, low = 0x80;
  else if (c >= 0xE0 && c <= 0xEF)
    length = 3, low = 0x800;
  else if (c >= 0xF0 && c <= 0xF4)
    length = 4, low = 0x10000;
  else
    return 0;
  if (i + length > text.size()) return 0;
  uint32_t code = c & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string Seconds(std::optional<int64_t> wall, int64_t nowWall) {
  return wall ? std::to_string(std::max<int64_t>(0, *wall - nowWall)) : "null";
}

std::string Time(std::optional<int64_t> wall) {
  return wall ? JsonString(LocalIsoTime(*wall)) : "null";
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
  return out + "\"";
}

std::string LocalIsoTime(int64_t wall) {
  const time_t t = static_cast<time_t>(wall);
  tm local{};
  localtime_r(&t, &local);
  const int offset = static_cast<int>(local.tm_gmtoff);
  const int magnitude = (offset < 0 ? -offset : offset) % 86400;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
  return text;
}

std::vector<TListedAlarm> ListAlarms(int64_t nowWall, const std::vector<TScheduledAlarm>& alarms,
                                     const TSkips& skips) {
  std::vector<TListedAlarm> listed;
  for (const TScheduledAlarm& a : alarms) {
    TListedAlarm item{a.Name, a.Time, a.DayMask, a.Enabled, std::nullopt, std::nullopt};
    const TAlarmKey key{a.Name, a.Time, a.DayMask};
    TSkips own;
    for (const TSkippedOccurrence& skip : skips) {
      if (skip.Alarm != key) continue;
      own.insert(skip);
      if (!item.SkipMinute || skip.Minute < *item.SkipMinute) item.SkipMinute = skip.Minute;
    }
    if (const std::optional<TNextOccurrence> next = NextOccurrence(nowWall, {a}, own))
      item.NextWall = next->Wall;
    listed.push_back(std::move(item));
  }
  return listed;
}

std::string ListingText(const TListing& listing, int64_t nowWall, const TShownWords& words) {
  std::string text;
  if (listing.Alarms.empty())
    text += ShownText("Listing", "Alarms: none") + "\n";
  else
    text += ShownText("Listing", "Alarms:") + "\n";
  const std::string on = ShownText("Listing", "on");
  const std::string off = ShownText("Listing", "off");
  const size_t switchWidth = std::max(Width(on), Width(off));
  size_t nameWidth = 0;
  size_t daysWidth = 0;
  for (const TListedAlarm& a : listing.Alarms) {
    nameWidth = std::max(nameWidth, std::min<size_t>(Width(a.Name), 24));
    daysWidth = std::max(daysWidth, Width(DaysOf(a.DayMask)));
  }
  for (const TListedAlarm& a : listing.Alarms) {
    std::string line = "  " + Padded(a.Name, nameWidth) + "  " + Padded(a.Time, 5) + "  " +
                       Padded(DaysOf(a.DayMask), daysWidth) + "  " +
                       Padded(a.Enabled ? on : off, switchWidth);
    if (a.NextWall)
      line += "  " + FillText(ShownText("Listing", "next %1, %2"),
                              {WhenText(*a.NextWall, words), InText(*a.NextWall - nowWall, words)});
    else if (a.Enabled)
      line += "  " + ShownText("Listing", "never rings");
    if (a.SkipMinute) line += "  (" + SkipText(*a.SkipMinute, words) + ")";
    text += line + "\n";
  }
  if (listing.Snoozes.empty())
    text += ShownText("Listing", "Snoozes: none") + "\n";
  else
    text += ShownText("Listing", "Snoozes:") + "\n";
  for (const TListedSnooze& s : listing.Snoozes)
    text += "  " +
            FillText(ShownText("Listing", "%1 snoozed until %2, %3"),
                     {s.Name, WhenText(s.UntilWall, words), InText(s.UntilWall - nowWall, words)}) +
            "\n";
  if (!listing.Countdowns.empty()) text += ShownText("Listing", "Countdowns:") + "\n";
  for (const TListedCountdown& c : listing.Countdowns) {
    std::string line = "  " + c.Name + "  " + c.Display + "  ";
    if (!c.Running)
      line += ShownText("Listing", "stopped");
    else if (c.EndsWall)
      line +=
          FillText(ShownText("Listing", "running, runs out %1"), {WhenText(*c.EndsWall, words)});
    else
      line += ShownText("Listing", "running");
    text += line + "\n";
  }
  return text;
}

std::string ListingJson(const TListing& listing, int64_t nowWall) {
  std::string json = "{\"alarms\":[";
  for (size_t i = 0; i < listing.Alarms.size(); ++i) {
    const TListedAlarm& a = listing.Alarms[i];
    std::string days;
    for (int d = 0; d < 7; ++d)
      if (AlarmActiveOn(a.DayMask, d))
        days += std::string(days.empty() ? "" : ",") + "\"" + kDayCodes[d] + "\"";
    json += std::string(i ? "," : "") + "{\"name\":" + JsonString(a.Name) +
            ",\"time\":" + JsonString(a.Time) + ",\"days\":[" + days +
            "],\"once\":" + (AlarmRingsOnce(a.DayMask) ? "true" : "false") +
            ",\"enabled\":" + (a.Enabled ? "true" : "false") + ",\"next\":" + Time(a.NextWall) +
            ",\"next_in_seconds\":" + Seconds(a.NextWall, nowWall) + ",\"skips\":" +
            (a.SkipMinute ? JsonString(SkipText(*a.SkipMinute).substr(6)) : "null") + "}";
  }
  json += "],\"snoozes\":[";
  for (size_t i = 0; i < listing.Snoozes.size(); ++i) {
    const TListedSnooze& s = listing.Snoozes[i];
    json += std::string(i ? "," : "") + "{\"name\":" + JsonString(s.Name) +
            ",\"until\":" + Time(s.UntilWall) + ",\"in_seconds\":" + Seconds(s.UntilWall, nowWall) +
            "}";
  }
  json += "],\"countdowns\":[";
  for (size_t i = 0; i < listing.Countdowns.size(); ++i) {
    const TListedCountdown& c = listing.Countdowns[i];
    json += std::string(i ? "," : "") + "{\"timer\":" + std::to_string(c.Timer) +
            ",\"remaining\":" + JsonString(c.Display) +
            ",\"running\":" + (c.Running ? "true" : "false") +
            ",\"runs_out\":" + Time(c.Running ? c.EndsWall : std::nullopt) + "}";
  }
  return json + "]}\n";
}
