// Captions for the sounds that carry the game, for a player who cannot hear them: her steps
// and from where, her voice, something falling or breaking, a creaking board, a trap, a door.
// Shown on one line at the top of the view while the option "captionsOnOff" is on.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/math.h"

namespace vetla {

class soundCaptions : public Behaviour {
 public:
  Ref<GameObject> listener;  // the view a sound's direction is told from
  float showSeconds = 2.5f;  // a caption stays this long after its sound last played
  float hearDistance = 15;   // a positional sound farther off than this gets no caption
  bool captionsOn = false;   // read from the option as the house starts

  void start() override;
  void update() override;
  static void reflect(Fields<soundCaptions>& f);

  // What a clip says, or "" for a clip that carries nothing ("Her steps", "A door opens", ...).
  static std::string_view captionFor(std::string_view clip);
  // Where a sound at `at` is for a view at `from` looking along `forward`: "ahead", "behind",
  // "to the left", "to the right", "above", "below".
  static std::string_view where(Vec3 from, Vec3 forward, Vec3 at);

 private:
  uint64_t seen_ = 0;
  float shownFor_ = 0;
  std::string line_;
};

}  // namespace vetla
