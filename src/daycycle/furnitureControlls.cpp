/*
 * Replaces fallen furniture with fresh copies, driven by one table of rows. Both cleanUp and
 * reflect walk that table, so a new piece needs its two fields and one row to be restored and
 * exposed alike. cleanUp is a sequence that pauses after each replacement, so other code, even a
 * second reset, can run between its steps.
 */
#include "daycycle/furnitureControlls.h"

#include <string>

#include "platform/scene.h"

namespace vetla {

namespace {
using F = furnitureControlls;
}

const std::array<F::Restorable, 26>& furnitureControlls::restorables() {
  // Built on the first call and shared by all instances; the member pointers pick fields from
  // whichever object applies them. The name in the house and the field names may differ, as with
  // "LitetBordVR" and "bordVR". The array size must match the rows: a spare entry would hold a
  // null name, which cleanUp cannot turn into a string.
  static const std::array<Restorable, 26> rows{{
      {"LitetBordVR", "bordVR", &F::bordVR, "bordVRPos", &F::bordVRPos},
      {"LampaVR", "lampaVR", &F::lampaVR, "lampaVRPos", &F::lampaVRPos},
      {"TavlaVR", "TavlaVR", &F::TavlaVR, "TavlaVRPos", &F::TavlaVRPos},
      {"RumBVTavla", "TavlaRumBV", &F::TavlaRumBV, "TavlaRumBVPos", &F::TavlaRumBVPos},
      {"RumBVLampa", "LampaRumBV", &F::LampaRumBV, "LampaRumBVPos", &F::LampaRumBVPos},
      {"LjusstakeHall", "LjusstakeHall", &F::LjusstakeHall, "LjusstakeHallPos", &F::LjusstakeHallPos},
      {"LjusstakeHall2", "LjusstakeHall2", &F::LjusstakeHall2, "LjusstakeHallPos2", &F::LjusstakeHallPos2},
      {"LjusstakeCellar", "LjusstakeCellar", &F::LjusstakeCellar, "LjusstakeCellarPos",
       &F::LjusstakeCellarPos},
      {"LitenTavla1", "LitenTavla1", &F::LitenTavla1, "LitenTavla1Pos", &F::LitenTavla1Pos},
      {"LitenTavla2", "LitenTavla2", &F::LitenTavla2, "LitenTavla2Pos", &F::LitenTavla2Pos},
      {"LitenTavla3", "LitenTavla3", &F::LitenTavla3, "LitenTavla3Pos", &F::LitenTavla3Pos},
      {"TavlaSR1", "TavlaSR1", &F::TavlaSR1, "TavlaSR1Pos", &F::TavlaSR1Pos},
      {"ChairSR1", "ChairSR1", &F::ChairSR1, "ChairSR1Pos", &F::ChairSR1Pos},
      {"Galge", "Galge", &F::Galge, "GalgePos", &F::GalgePos},
      {"LampaSR2", "LampaSR2", &F::LampaSR2, "LampaSR2Pos", &F::LampaSR2Pos},
      {"LitetBordSR3", "LitetBordSR3", &F::LitetBordSR3, "LitetBordSR3Pos", &F::LitetBordSR3Pos},
      {"TavlaSR3", "TavlaSR3", &F::TavlaSR3, "TavlaSR3Pos", &F::TavlaSR3Pos},
      {"TavlaKitchen", "TavlaKitchen", &F::TavlaKitchen, "TavlaKitchenPos", &F::TavlaKitchenPos},
      {"Tallrik1", "Tallrik1", &F::Tallrik1, "Tallrik1Pos", &F::Tallrik1Pos},
      {"Tallrik2", "Tallrik2", &F::Tallrik2, "Tallrik2Pos", &F::Tallrik2Pos},
      {"Tallrik3", "Tallrik3", &F::Tallrik3, "Tallrik3Pos", &F::Tallrik3Pos},
      {"GallerDoor", "GallerDoor", &F::GallerDoor, "GallerDoorPos", &F::GallerDoorPos},
      {"WoodenBox", "WoodenBox", &F::WoodenBox, "WoodenBoxPos", &F::WoodenBoxPos},
      {"Pedistal", "Pedistal", &F::Pedistal, "PedistalPos", &F::PedistalPos},
      {"ManikinDoll", "Manikin", &F::Manikin, "ManikinPos", &F::ManikinPos},
      {"MetalCanOuthouse", "BurkOH", &F::BurkOH, "BurkOHPos", &F::BurkOHPos},
  }};
  return rows;
}

Sequence furnitureControlls::cleanUp() {
  for (const Restorable& row : restorables()) {
    // For "LampaVR" this looks for "LampaVR(Clone)"; the intact piece under its plain name is not
    // touched.
    const std::string loose = std::string(row.name) + "(Clone)";
    // One lookup per row: of two loose copies with the same name, one is replaced in this run.
    GameObject* fallen = find(loose);
    if (!fallen) continue;
    destroy(fallen);
    const Prefab& templ = this->*row.templ;
    // The raw pointer is used before the wait and not after it; what must outlast the wait is held
    // in a Ref.
    GameObject* home = (this->*row.home).get();
    // Without a template or a home the loose copy still goes, as the row says; nothing is made.
    Ref<GameObject> fresh;
    if (templ && home) fresh = instantiate(templ, home->transform().position(), home->transform().rotation());
    // Until the rename below, the new copy still carries the loose name, so a reset started within
    // this half second takes it for a fallen one.
    co_await wait(0.5f);
    // The copy made here, by handle: a second reset running beside this one may have replaced it.
    if (GameObject* made = fresh.get(); made && made->name() == loose) made->setName(row.name);
  }
}

void furnitureControlls::reflect(Fields<furnitureControlls>& f) {
  // The row's strings are the field keys, so changing one changes the name under which that field
  // is known.
  for (const Restorable& row : restorables()) {
    f.field(row.templateField, row.templ);
    f.field(row.homeField, row.home);
  }
  f.op("cleanUp", &furnitureControlls::cleanUp);
}

VETLA_REGISTER(furnitureControlls);

}  // namespace vetla
