// Reads the text lines of an Animation component into clips, tracks and events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vetla::anim {

enum class Property { LocalPosition, LocalRotation, LocalEulerAngles, LocalScale, Active, Field };

struct Key {
  float time = 0;
  float v[4] = {0, 0, 0, 1};
};

struct TrackText {
  std::string clip;
  std::string path;  // "" for the object itself
  Property property = Property::Field;
  std::string typeName, fieldName;  // for Field
  int width = 0;                    // values per key
  std::vector<Key> keys;            // sorted by time
};

struct EventText {
  std::string clip;
  float time = 0;
  std::string operation;
};

struct ClipText {
  std::string name;
  bool loop = false;
  bool whenShown = false;
  float speed = 1;
  float length = -1;  // < 0: the last key or event
};

// Splits on blanks; '...' or "..." keep blanks inside one word.
std::vector<std::string> splitWords(std::string_view line);

// Each returns "" on success, else what is wrong with the line.
std::string parseClip(std::string_view line, ClipText& out);
std::string parseTrack(std::string_view line, TrackText& out);
std::string parseEvent(std::string_view line, EventText& out);

}  // namespace vetla::anim
