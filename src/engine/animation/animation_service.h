// Samples every Animation in frame step 6, after the scripts ran, so clips win over script
// writes to the same property.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "platform/animation.h"

namespace vetla {

class AnimationService : public EngineService {
 public:
  explicit AnimationService(Engine&) {}
  void lateFrame(float dt) override;

  void add(Animation* a) { list_.push_back(a); }
  void remove(Animation* a);
  static AnimationService* of(Engine* engine);

 private:
  std::vector<Animation*> list_;  // creation order; nulls until the end of the step
  bool holes_ = false;
};

}  // namespace vetla
