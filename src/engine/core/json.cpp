#include "engine/core/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/number_text.h"

namespace vetla {

namespace {

// Holds only a view, so the text must outlive the parse. Serves one document: position and line
// are not reset.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  Json parseDocument() {
    skip();
    Json v = value();
    skip();
    if (pos_ < s_.size()) fail("expected the end of the file");
    return v;
  }

 private:
  // Values nest by recursion: a bound keeps a hostile file from running the stack out.
  static constexpr int kMaxDepth = 200;
  // Counts one level for an array or object and none for other values. The destructor takes it
  // back on each of the many returns in `value`, and on a throw.
  struct Nesting {
    int& depth;
    bool counted;
    Nesting(int& d, bool c) : depth(d), counted(c) { depth += c; }
    ~Nesting() { depth -= counted; }
  };

  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
  int depth_ = 0;

  // Quotes the character at `pos_`, so callers leave `pos_` on the offending one.
  [[noreturn]] void fail(const std::string& what) {
    std::string got = pos_ < s_.size() ? std::string("'") + s_[pos_] + "'" : "the end of the file";
    throw JsonError(line_, what + ", found " + got);
  }

  void skip() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        int startLine = line_;
        pos_ += 2;
        while (pos_ + 1 < s_.size() && !(s_[pos_] == '*' && s_[pos_ + 1] == '/')) {
          if (s_[pos_] == '\n') ++line_;
          ++pos_;
        }
        if (pos_ + 1 >= s_.size()) throw JsonError(startLine, "unterminated comment");
        pos_ += 2;
      } else {
        break;
      }
    }
  }

  // Matches only the start of what follows: "trueish" is taken as true, and the next token check
  // then refuses the "i".
  bool literal(std::string_view word) {
    if (s_.substr(pos_, word.size()) == word) {
      pos_ += word.size();
      return true;
    }
    return false;
  }

  Json value() {
    Json v;
    // Noted before reading, so an array or object carries the line of its opening bracket.
    v.line = line_;
    if (pos_ >= s_.size()) fail("expected a value");
    char c = s_[pos_];
    // Tested before the level is counted: 200 levels are accepted and the 201st is refused.
    if ((c == '{' || c == '[') && depth_ >= kMaxDepth)
      throw JsonError(line_, "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep");
    Nesting nest(depth_, c == '{' || c == '[');
    if (c == '{') {
      v.type = Json::Type::Object;
      ++pos_;
      skip();
      // The empty object is settled here, so the loop can insist on a key after every comma;
      // `{"a": 1,}` is an error.
      if (pos_ < s_.size() && s_[pos_] == '}') {
        ++pos_;
        return v;
      }
      for (;;) {
        skip();
        if (pos_ >= s_.size() || s_[pos_] != '"') fail("expected a quoted key");
        int keyLine = line_;
        std::string key = str();
        // Compares with every earlier key, so the cost grows with the square of the member count.
        for (auto& m : v.members)
          if (m.first == key) throw JsonError(keyLine, "duplicate key \"" + key + "\"");
        skip();
        if (pos_ >= s_.size() || s_[pos_] != ':') fail("expected ':' after key \"" + key + "\"");
        ++pos_;
        skip();
        v.members.emplace_back(std::move(key), value());
        skip();
        if (pos_ < s_.size() && s_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (pos_ < s_.size() && s_[pos_] == '}') {
          ++pos_;
          return v;
        }
        fail("expected ',' or '}'");
      }
    }
    if (c == '[') {
      v.type = Json::Type::Array;
      ++pos_;
      skip();
      if (pos_ < s_.size() && s_[pos_] == ']') {
        ++pos_;
        return v;
      }
      for (;;) {
        skip();
        v.items.push_back(value());
        skip();
        if (pos_ < s_.size() && s_[pos_] == ',') {
          ++pos_;
          continue;
        }
        if (pos_ < s_.size() && s_[pos_] == ']') {
          ++pos_;
          return v;
        }
        fail("expected ',' or ']'");
      }
    }
    if (c == '"') {
      v.type = Json::Type::String;
      v.string = str();
      return v;
    }
    if (literal("true")) {
      v.type = Json::Type::Bool;
      v.boolean = true;
      return v;
    }
    if (literal("false")) {
      v.type = Json::Type::Bool;
      return v;
    }
    // A fresh Json already stands for null, so nothing needs setting.
    if (literal("null")) return v;
    if (c == '-' || (c >= '0' && c <= '9')) {
      const char* begin = s_.data() + pos_;
      auto [end, ec] = numberFromChars(begin, s_.data() + s_.size(), v.number);
      // from_chars also reads "-inf" and "-nan", which are no JSON numbers.
      if (ec != std::errc() || end == begin || !std::isfinite(v.number)) fail("expected a number");
      pos_ += static_cast<size_t>(end - begin);
      v.type = Json::Type::Number;
      return v;
    }
    fail("expected a value");
  }

  unsigned hex4() {
    unsigned cp = 0;
    for (int i = 0; i < 4; ++i, ++pos_) {
      // The end of the text reads as '\0', which is no hex digit and so fails below.
      char h = pos_ < s_.size() ? s_[pos_] : '\0';
      int d = h >= '0' && h <= '9'   ? h - '0'
              : h >= 'a' && h <= 'f' ? h - 'a' + 10
              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                     : -1;
      if (d < 0) fail("expected four hex digits after \\u");
      // Each digit shifts the earlier ones up by four bits: "00e9" ends as 14 * 16 + 9 = 233.
      cp = cp * 16 + static_cast<unsigned>(d);
    }
    return cp;
  }

  std::string str() {
    ++pos_;  // opening quote
    std::string out;
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') return out;
      if (c == '\n') throw JsonError(line_, "line break inside a string");
      // Other bytes pass through unchanged, so UTF-8 text in the file stays as it is.
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the very last character ends up as "unterminated string".
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = hex4();
          // A pair of surrogates is one character beyond the first 65,536.
          if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            unsigned low = hex4();
            if (low < 0xDC00 || low >= 0xE000) fail("expected the second half of a surrogate pair");
            // Each half supplies ten bits. For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          // Writes the character as UTF-8 in one to four bytes, six bits in each byte after the
          // first: 0xE9 becomes 0xC3 0xA9.
          if (cp < 0x80) {
            out += static_cast<char>(cp);
          } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
          }
          break;
        }
        default:
          fail("unknown escape in a string");
      }
    }
    throw JsonError(line_, "unterminated string");
  }
};

}  // namespace

Json Json::parse(std::string_view text) { return Parser(text).parseDocument(); }

// Null for a missing key, and for a parsed value that is not an object, since only objects get
// members.
const Json* Json::get(std::string_view key) const {
  for (auto& m : members)
    if (m.first == key) return &m.second;
  return nullptr;
}

// The words carry their article so that they read on after "found " in error messages.
const char* Json::typeName(Type t) {
  switch (t) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "a boolean";
    case Type::Number:
      return "a number";
    case Type::String:
      return "a string";
    case Type::Array:
      return "an array";
    case Type::Object:
      return "an object";
  }
  return "?";
}

}  // namespace vetla
