// A small JSON reader that keeps the line of every value and allows // and /* */ comments,
// so scene-file errors can name the line they are about.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vetla {

struct JsonError : std::runtime_error {
  int line;
  JsonError(int line_, const std::string& what) : std::runtime_error(what), line(line_) {}
};

struct JsonMember;

class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type = Type::Null;
  int line = 0;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Json> items;  // arrays
  // Objects, in file order. A member type of our own rather than std::pair: a vector of pairs
  // naming the still incomplete Json is something libstdc++ under clang refuses.
  std::vector<JsonMember> members;

  static Json parse(std::string_view text);  // throws JsonError

  bool isNull() const { return type == Type::Null; }
  bool isBool() const { return type == Type::Bool; }
  bool isNumber() const { return type == Type::Number; }
  bool isString() const { return type == Type::String; }
  bool isArray() const { return type == Type::Array; }
  bool isObject() const { return type == Type::Object; }
  const Json* get(std::string_view key) const;
  static const char* typeName(Type t);
  const char* typeName() const { return typeName(type); }
};

struct JsonMember {
  std::string first;  // the key
  Json second;        // the value
  JsonMember(std::string key, Json value) : first(std::move(key)), second(std::move(value)) {}
};

}  // namespace vetla
