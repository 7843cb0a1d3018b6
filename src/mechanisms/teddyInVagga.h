// The cradle in the player's room. The teddy laid in it sends her back to her place and fades
// away; when it is gone the ghost stands by the cradle and the game remembers (the settings key
// "teddyInPlace") that the teddy was laid, for the ending.
#pragma once
#include <string>

#include "platform/behaviour.h"
#include "platform/reflect.h"
namespace vetla {
class MeshRenderer;

class teddyInVagga : public Behaviour {
 public:
  Ref<GameObject> lumira;          // the ghost, hidden until the teddy is gone
  Ref<GameObject> teddyTexture;    // the teddy's look in the cradle (not used by the fade)
  Ref<GameObject> gameController;  // carries startNewDay
  Ref<GameObject> vetla;
  bool fadeDown = false;                                         // the teddy is fading
  std::string shader1 = "Legacy Shaders/Transparent/VertexLit";  // the see-through material
  Ref<MeshRenderer> rend;                                        // the fading teddy's first renderer
  Ref<GameObject> VetlaStartPos;
  static constexpr float kFadeRate = 0.3f;  // alpha a second

  // Whether a teddy has ever been laid in the cradle (what the ending asks).
  static bool teddyLaid();

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  static void reflect(Fields<teddyInVagga>& f);

 private:
  bool caught() const;
  Ref<GameObject> teddy_;  // the teddy that was laid, should no copy carry the usual name
};

}  // namespace vetla
