#include "enemies/vetla_volumes.h"

#include "enemies/EnemyAIVetla.h"
#include "noise/noise_marker.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/tags.h"

namespace vetla {

EnemyAIVetla* enemyOn(const Ref<GameObject>& vetla) {
  GameObject* o = vetla.get();
  return o ? o->getComponent<EnemyAIVetla>() : nullptr;
}
bool taggedPlayer(Collider& c) { return c.gameObject().compareTag(tags::Player); }
bool taggedVetla(Collider& c) { return c.gameObject().compareTag(tags::vetla); }

// ---- close sight ----

void vetlaSeePlayerTrigger::closeSight(Collider& other) {
  if (!taggedPlayer(other)) return;
  if (EnemyAIVetla* ai = enemyOn(vetla); ai && ai->playerNearVetla) {
    ai->sees(true);
    holds_ = true;
  }
}
// Each step starts with the volume empty; its trigger calls after the step fill it again.
void vetlaSeePlayerTrigger::fixedUpdate() { holds_ = false; }
void vetlaSeePlayerTrigger::onDisable() { holds_ = false; }
void vetlaSeePlayerTrigger::onTriggerStay(Collider& other) { closeSight(other); }
void vetlaSeePlayerTrigger::onTriggerExit(Collider& other) { closeSight(other); }

void vetlaSeePlayerTrigger::reflect(Fields<vetlaSeePlayerTrigger>& f) {
  f.field("vetla", &vetlaSeePlayerTrigger::vetla);
}

// ---- hearing ----

void VetlaHear::onTriggerEnter(Collider& other) {
  if (!taggedPlayer(other)) return;
  // The shared marker rule in its stopping form: with only a stale old marker about, it is
  // removed and this step makes no noise at all. Her search timer is left as it stands.
  // A copy made from a template (the shot's noise) cannot hold a scene reference: find her.
  noise::Noise n = noise::noiseAt(*this, Vetla ? Vetla.get() : find("VetlaParent"), spawnObject);
  n.sound = PlayerLjud;
  n.source = gameObject().getComponent<AudioSource>();
  n.variant = noise::Variant::Stopping;
  n.resetSearchTimer = false;
  startSequence(noise::makeNoise(*this, n));
}

void VetlaHear::reflect(Fields<VetlaHear>& f) {
  f.field("Vetla", &VetlaHear::Vetla);
  f.field("spawnObject", &VetlaHear::spawnObject);
  f.field("PlayerLjud", &VetlaHear::PlayerLjud);
}

// ---- attic planks ----

void stopVetla::onTriggerEnter(Collider& other) {
  // Several of her colliders enter one after another; the first one does it all.
  if (used_ || !taggedVetla(other)) return;
  used_ = true;
  const char* names[] = {"PlankaVind", "PlankaVind2", "PlankaVind3"};
  Ref<GameObject>* planks[] = {&planka1, &planka2, &planka3};
  for (int i = 0; i < 3; ++i) {
    if (!find(names[i])) continue;
    GameObject* p = planks[i]->get();
    if (!p) continue;
    auto* body = p->getComponent<Rigidbody>();
    if (!body) body = p->addComponent<Rigidbody>();
    body->setKinematic(false);
    if (auto* col = p->getComponentInChildren<Collider>(true)) col->gameObject().setTag(tags::plankawalk);
    if (!taBortPlanka.empty()) {
      if (auto* src = gameObject().getComponent<AudioSource>())
        src->playOneShot(taBortPlanka);
      else
        Audio::playClipAtPoint(taBortPlanka, p->transform().position());
    }
  }
  destroy(&gameObject());
}

void stopVetla::reflect(Fields<stopVetla>& f) {
  f.field("planka1", &stopVetla::planka1);
  f.field("planka2", &stopVetla::planka2);
  f.field("planka3", &stopVetla::planka3);
  f.field("taBortPlanka", &stopVetla::taBortPlanka);
}

VETLA_REGISTER(vetlaSeePlayerTrigger);
VETLA_REGISTER(VetlaHear);
VETLA_REGISTER(stopVetla);

}  // namespace vetla
