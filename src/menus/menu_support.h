// Small helpers the menu behaviours share: showing objects held by weak references and asking
// whether a touch of a given phase lies on a shown screen image.
#pragma once

#include "platform/input.h"
#include "platform/object.h"
#include "platform/overlay.h"

namespace vetla::menus {

inline void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

template <class T>
T* on(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  return g ? g->getComponent<T>() : nullptr;
}

// Any touch of this phase this frame inside the image (which must be shown to be hit).
inline bool touchedInside(const OverlayImage* image, TouchPhase phase) {
  if (!image) return false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == phase && image->hitTest(t.position)) return true;
  }
  return false;
}

}  // namespace vetla::menus
