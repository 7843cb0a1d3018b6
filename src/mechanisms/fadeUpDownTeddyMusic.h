// The teddy's music: it swells while the player carries the teddy (her cycle sets startFade),
// fades away when he puts it down, and more slowly still when he is caught.
#pragma once
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"
namespace vetla {
class AudioSource;

class fadeUpDownTeddyMusic : public Behaviour {
 public:
  bool playerCaught = false;  // a capture or a day end fades the music out
  bool startFade = false;     // the player carries the teddy
  bool musicOn = false;       // the music has reached its full level
  bool startMusic = false;    // the source has been started
  bool stopMusic = false;     // not read
  float volume = 0;           // not read: the source's own volume is faded
  static constexpr float kFull = 0.7f, kUpRate = 0.2f, kDownRate = 0.1f, kCaughtRate = 0.05f;

  void update() override;
  static void reflect(Fields<fadeUpDownTeddyMusic>& f);
};
}  // namespace vetla
