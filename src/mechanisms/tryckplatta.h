// The workshop's pressure plates: standing on one holds the sliding door open; stepping off
// lets it close. An iron weight laid on it (a designer flag) holds it pressed for good.
#pragma once
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
namespace vetla {

class tryckplatta : public Behaviour {
 public:
  Ref<GameObject> slideDoor;  // carries doorSlide
  bool ironKlumpOnPlace = false;
  Ref<GameObject> standOnPlatta;  // carries haveObjects
  AudioClip tryckplattaLjud;
  Ref<GameObject> soundHolder;  // carries the doorSlide whose sound starts

  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void reflect(Fields<tryckplatta>& f);

 private:
  void press(bool on);
};

}  // namespace vetla
