// The cellar cell: a camera whose view volume locks the player in and calls her, the camera's
// blinking lamp, and the volume at the cell door that tells her she has him caged.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class cameraSeeTrigger : public Behaviour {
 public:
  Ref<GameObject> noiceObject1, noiceObject2, noiceObject3, noiceObject4;
  bool camSee = false;
  bool camActivated = false;
  bool doorClosed = false;
  Ref<GameObject> Vetla;
  Ref<GameObject> player;
  Ref<GameObject> doorTrigger;
  Ref<GameObject> planka1, planka2, planka3;
  Ref<GameObject> cameraAlarm;  // carries camLampBlink
  Ref<GameObject> galler;
  Ref<GameObject> gallerColliders;
  Ref<GameObject> prisonDoor;  // carries prisonDoorOpenClose

  void onTriggerEnter(Collider& other) override;
  // The player walked into view: lock the door, start the lamp, show the noise makers in turn.
  virtual Sequence lockPlayerIn();
  static void reflect(Fields<cameraSeeTrigger>& f);
};

// Blinks red and grey once a second, beeping on red, until its sound is turned off.
class camLampBlink : public Behaviour {
 public:
  bool startBlink = false;
  bool soundOff = false;
  std::string red;
  std::string grey;
  AudioClip pipljud;

  void update() override;
  virtual Sequence blink();
  static void reflect(Fields<camLampBlink>& f);
};

class vetlaClosePrisondoor : public Behaviour {
 public:
  Ref<GameObject> prisonDoor;
  Ref<GameObject> vetla;
  Ref<GameObject> vetlaEyes;
  Ref<GameObject> noiceObjects;
  Ref<GameObject> planka1, planka2, planka3;
  Ref<GameObject> camSound;  // carries camLampBlink
  bool doorClosed = false;
  bool firstTime = false;
  bool playerEscaped = false;

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  static void reflect(Fields<vetlaClosePrisondoor>& f);

 private:
  bool isHer(Collider& other) const;
};

}  // namespace vetla
