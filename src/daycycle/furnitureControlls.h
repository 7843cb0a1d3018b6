// On the game controller: the house reset. Every object that fell and broke lies in the house as
// a loose copy named "<name>(Clone)"; the reset destroys it and puts a fresh one from its template
// at its home place, under its own name again.
#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class furnitureControlls : public Behaviour {
 public:
  Prefab bordVR, lampaVR, TavlaVR, TavlaRumBV, LampaRumBV, LjusstakeHall, LjusstakeHall2, LjusstakeCellar,
      LitenTavla1, LitenTavla2, LitenTavla3, TavlaSR1, ChairSR1, Galge, LampaSR2, LitetBordSR3, TavlaSR3,
      TavlaKitchen, Tallrik1, Tallrik2, Tallrik3, GallerDoor, WoodenBox, Pedistal, Manikin, BurkOH;
  Ref<GameObject> bordVRPos, lampaVRPos, TavlaVRPos, TavlaRumBVPos, LampaRumBVPos, LjusstakeHallPos,
      LjusstakeHallPos2, LjusstakeCellarPos, LitenTavla1Pos, LitenTavla2Pos, LitenTavla3Pos, TavlaSR1Pos,
      ChairSR1Pos, GalgePos, LampaSR2Pos, LitetBordSR3Pos, TavlaSR3Pos, TavlaKitchenPos, Tallrik1Pos,
      Tallrik2Pos, Tallrik3Pos, GallerDoorPos, WoodenBoxPos, PedistalPos, ManikinPos, BurkOHPos;

  // One restorable: its name in the house, its template field and its home place field.
  struct Restorable {
    const char* name;
    const char* templateField;
    Prefab furnitureControlls::*templ;
    const char* homeField;
    Ref<GameObject> furnitureControlls::*home;
  };
  static const std::array<Restorable, 26>& restorables();

  // Row by row: a loose copy is replaced (0.5 s each); a row with none costs no wait.
  virtual Sequence cleanUp();
  static void reflect(Fields<furnitureControlls>& f);
};

}  // namespace vetla
