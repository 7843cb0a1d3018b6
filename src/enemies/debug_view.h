// The developer's view of her mind, drawn over the picture only while the debug view is on
// (F3 in the window): her state and target, her sight cone out to its current range, the noise
// marker and her path over the walkable mesh.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace vetla {

class EnemyAIVetla;

class VetlaDebugView : public Behaviour {
 public:
  Ref<GameObject> vetla;     // her root: EnemyAIVetla and the agent
  Ref<GameObject> vetlaEye;  // the object with her EnemyEye and its camera

  void onGUI() override;
  static void reflect(Fields<VetlaDebugView>& f);

 private:
  void drawCone();
  void drawMarkers();
  void drawPath(GameObject& her);
  Navigation::NavPath path_;  // kept so its corners reuse their room frame to frame
  std::string text_;
};

}  // namespace vetla
