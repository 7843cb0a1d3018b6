// The crawl tunnel's bolt: the first time the player reaches it, it slides aside and stops
// blocking him.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class moveTunnellock : public Behaviour {
 public:
  bool LockMoved = false;
  AudioClip ObjectLjud;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<moveTunnellock>& f);
};

}  // namespace vetla
