/*
 * Turns the written lines for clips, tracks and events into plain structs. Each parser cuts its
 * line into words, checks that there are enough, resets its output and fills it word by word,
 * returning the first problem as text. Numbers go through one strict reader, so a number with
 * other characters behind it fails the line. After a failure the output may be half filled, so
 * callers go by the returned text.
 */
#include "engine/animation/clip_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vetla::anim {

// A quote is special only at the start of a word: 'left arm' is one word, while le'ft arm gives
// two. An empty pair of quotes yields an empty word, and a missing closing quote takes in the rest
// of the line.
std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '\'' || line[i] == '"') {
      char q = line[i++];
      while (i < line.size() && line[i] != q) w += line[i++];
      ++i;  // the closing quote
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

namespace {

bool toFloat(const std::string& s, float& out) {
  // strtod converts nothing from an empty string and leaves end at its end, which the check below
  // would accept as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// "1.5=0,90,0" -> time 1.5, values {0, 90, 0}
bool parseKey(const std::string& w, Key& k, int& width) {
  size_t eq = w.find('=');
  if (eq == std::string::npos || !toFloat(w.substr(0, eq), k.time) || k.time < 0) return false;
  std::string rest = w.substr(eq + 1);
  width = 0;
  size_t start = 0;
  while (true) {
    size_t comma = rest.find(',', start);
    std::string part = rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // An empty part fails toFloat(), so "1=2," is refused; a fifth value is refused before it
    // could be written past v[3].
    if (width == 4 || !toFloat(part, k.v[width])) return false;
    ++width;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace

std::string parseClip(std::string_view line, ClipText& out) {
  auto w = splitWords(line);
  if (w.empty()) return "a clip line names the clip first";
  out = ClipText{};
  out.name = w[0];
  for (size_t i = 1; i < w.size(); ++i) {
    if (w[i] == "loop") {
      out.loop = true;
    } else if (w[i] == "whenShown") {
      out.whenShown = true;
    } else if (w[i] == "speed" || w[i] == "length") {
      // A negative speed is accepted and plays the clip backwards. A negative length is refused,
      // because below zero stands for "none given".
      float v = 0;
      if (i + 1 >= w.size() || !toFloat(w[i + 1], v)) return "\"" + w[i] + "\" expects a number";
      if (w[i] == "speed")
        out.speed = v;
      else if (v < 0)
        return "\"length\" expects seconds";
      else
        out.length = v;
      ++i;
    } else {
      return "unknown clip word \"" + w[i] + "\" (expected loop, whenShown, speed or length)";
    }
  }
  return "";
}

std::string parseTrack(std::string_view line, TrackText& out) {
  auto w = splitWords(line);
  if (w.size() < 4) return "expected: <clip> <child path or .> <property> <time>=<values>...";
  out = TrackText{};
  out.clip = w[0];
  out.path = w[1] == "." ? "" : w[1];
  const std::string& p = w[2];
  int want = 0;
  if (p == "localPosition")
    out.property = Property::LocalPosition, want = 3;
  else if (p == "localRotation")
    out.property = Property::LocalRotation, want = 4;
  else if (p == "localEulerAngles")
    out.property = Property::LocalEulerAngles, want = 3;
  else if (p == "localScale")
    out.property = Property::LocalScale, want = 3;
  else if (p == "active")
    out.property = Property::Active, want = 1;
  else {
    // want stays 0 for a field, so the first key sets the width and the later keys must match it.
    size_t dot = p.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == p.size())
      return "unknown property \"" + p +
             "\" (expected localPosition, localRotation, localEulerAngles, localScale, active or Type.field)";
    out.property = Property::Field;
    out.typeName = p.substr(0, dot);
    out.fieldName = p.substr(dot + 1);
  }
  for (size_t i = 3; i < w.size(); ++i) {
    Key k;
    int width = 0;
    if (!parseKey(w[i], k, width)) return "a key is <time>=<v>[,<v>...], found \"" + w[i] + "\"";
    if (want && width != want)
      return "\"" + p + "\" takes " + std::to_string(want) + " values a key, found \"" + w[i] + "\"";
    if (out.width && width != out.width) return "every key of a track has the same number of values";
    out.width = width;
    out.keys.push_back(k);
  }
  // Stable, so keys at one time keep their written order and can make a jump: with 0=0 1=5 1=9 the
  // value climbs towards 5 and is 9 from time 1 on.
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  return "";
}

std::string parseEvent(std::string_view line, EventText& out) {
  auto w = splitWords(line);
  if (w.size() != 3) return "expected: <clip> <time> <operation>";
  out = EventText{};
  out.clip = w[0];
  if (!toFloat(w[1], out.time) || out.time < 0) return "an event time is seconds, found \"" + w[1] + "\"";
  out.operation = w[2];
  return "";
}

}  // namespace vetla::anim
