/*
 * Turns the key count into text each frame and writes it to a TextLabel, or to a TextMesh where
 * the object has no label.
 */
#include "exitdoor/CountKeys.h"

#include <charconv>

#include "platform/gui.h"
#include "platform/render.h"

namespace vetla {

void CountKeys::update() {
  if (!keyCounterParent) return;
  // A 32-bit int needs at most 11 characters, as in -2147483648, so 16 bytes suffice; to_chars
  // adds no ending zero, hence the explicit length.
  char buf[16];
  auto end = std::to_chars(buf, buf + sizeof buf, keys).ptr;
  std::string_view text(buf, static_cast<size_t>(end - buf));
  // Written only when it changed, so a steady count costs no allocation.
  if (auto* label = keyCounterParent->getComponent<TextLabel>()) {
    if (label->text != text) label->text = text;
  } else if (auto* mesh = keyCounterParent->getComponent<TextMesh>()) {
    if (mesh->text != text) mesh->text = text;
  }
}

void CountKeys::reflect(Fields<CountKeys>& f) {
  f.field("keys", &CountKeys::keys);
  f.field("keyCounterParent", &CountKeys::keyCounterParent);
  f.op("countUpkeys", &CountKeys::countUpkeys);
  f.op("countDownkeys", &CountKeys::countDownkeys);
}

VETLA_REGISTER(CountKeys);

}  // namespace vetla
