/*
 * Plays the enemy's voice and footstep clips, drawing the mutter and the steps at random from
 * lists. The playing methods are registered as named operations, so other code can call them
 * through reflection.
 */
#include "enemies/vetla_sounds.h"

#include "platform/random.h"

namespace vetla {

namespace {
// The pointer refers into the caller's list, so use it before that list changes.
const AudioClip* pick(const std::vector<AudioClip>& clips) {
  if (clips.empty()) return nullptr;  // nothing to choose from: stay silent
  // Both bounds are included, hence the minus one: three clips give an index from 0 to 2.
  return &clips[static_cast<size_t>(Random::inclusive(0, static_cast<int>(clips.size()) - 1))];
}
}  // namespace

void VetlaSounds::startVetlaSound() {
  auto* src = gameObject().getComponent<AudioSource>();
  const AudioClip* clip = pick(Glaugh);
  if (!src || !clip) return;
  src->clip = *clip;
  src->play();
}

void VetlaSounds::vetlaSkrattar() {
  if (!skratt.empty()) Audio::playClipAtPoint(skratt, transform().position(), 1.0f);
}

void VetlaSounds::reflect(Fields<VetlaSounds>& f) {
  f.field("Glaugh", &VetlaSounds::Glaugh);
  f.field("skratt", &VetlaSounds::skratt);
  f.op("startVetlaSound", &VetlaSounds::startVetlaSound);
  f.op("vetlaSkrattar", &VetlaSounds::vetlaSkrattar);
}

void VetlaFootstep::step() {
  auto* src = gameObject().getComponent<AudioSource>();
  // An empty list for the current ground means silence; the other list is not used instead.
  const AudioClip* clip = pick(walkGrus ? footstepGrusVetla : footstepVetla);
  if (src && clip) src->playOneShot(*clip, 1.0f);
}

void VetlaFootstep::reflect(Fields<VetlaFootstep>& f) {
  f.field("footstepVetla", &VetlaFootstep::footstepVetla);
  f.field("footstepGrusVetla", &VetlaFootstep::footstepGrusVetla);
  f.field("walkGrus", &VetlaFootstep::walkGrus);
  f.op("step", &VetlaFootstep::step);
}

VETLA_REGISTER(VetlaSounds);
VETLA_REGISTER(VetlaFootstep);

}  // namespace vetla
