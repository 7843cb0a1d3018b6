// Reading and writing reflected fields: from scene-file values, from scenario text, as text,
// and field by field between a template and its copy.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "platform/reflect.h"

namespace vetla {

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A reference waiting for the whole file to exist before it is looked up.
struct PendingRef {
  void* address;  // a Ref<T> (same layout as Handle) or a Prefab
  FieldKind kind;
  bool (*isRefType)(const Component*);
  const char* refTypeName;
  std::string path;
  int line;
};

// Fills a field from a scene-file value; references are queued in `refs`.
// Throws LoadError("line N: ...") on a value of the wrong shape.
void setFieldFromJson(const FieldInfo& f, Component* c, const Json& v, std::vector<PendingRef>& refs);

// Scenario text ("1.5", "true", "1,2,3", "Player/Hand"); false with a reason if it does not fit.
bool setFieldFromText(const FieldInfo& f, Component* c, std::string_view text, std::string& error);

std::string formatField(const FieldInfo& f, const Component* c);
// Numbers behind a field (bool 0/1, vectors by component, rotations as Euler angles); false for
// strings, references and arrays.
bool numericField(const FieldInfo& f, const Component* c, std::vector<double>& out);

// Copies a field; references into the copied tree are moved over to the copy by `remap`.
void copyField(const FieldInfo& f, Component* dst, const Component* src,
               const std::function<Handle(Handle)>& remap);

const char* kindName(FieldKind k);

}  // namespace vetla
