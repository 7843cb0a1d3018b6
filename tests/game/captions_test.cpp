// The captions' table and directions: which clips carry a caption (numbered variations too,
// but not another clip that only starts the same), and where a sound is for the view.
#include <gtest/gtest.h>

#include "audio/sound_captions.h"
#include "menus/gamepad_prompt.h"

using namespace vetla;

TEST(SoundCaptions, ClipsThatCarryTheGameHaveACaptionAndOthersNone) {
  struct Case {
    const char* clip;
    const char* caption;
  } cases[] = {
      {"footstepVetla3", "Her steps"},
      {"footstepGrusVetla1", "Her steps on the gravel"},
      {"skratt", "She laughs"},
      {"Glaugh2", "She giggles"},
      {"fallGlass", "Something breaks"},
      {"PlayerLjud2", "A board creaks"},
      {"bearTrap", "A trap snaps shut"},
      {"doorOpen", "A door opens"},
      {"doorLockedLjud", "A locked door rattles"},
      {"doorOpenPrison", ""},  // another door's clip, not the inner doors'
      {"doorLockedLjudCage", ""},
      {"footstepConcrete1", ""},  // his own steps
      {"plockaUppObject", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(soundCaptions::captionFor(c.clip), c.caption) << c.clip;
}

TEST(SoundCaptions, WhereASoundIsForTheView) {
  const Vec3 eye{0, 1.6f, 0}, north{0, 0, 1};
  struct Case {
    Vec3 at;
    const char* where;
  } cases[] = {{{0, 1, 5}, "ahead"},           {{0, 1, -5}, "behind"}, {{5, 1, 0.5f}, "to the right"},
               {{-5, 1, 0.5f}, "to the left"}, {{1, 6, 1}, "above"},   {{1, -3, 0}, "below"},
               {{8, 4.4f, 0}, "to the right"}};  // a floor up but far off: by its bearing
  for (const Case& c : cases) EXPECT_EQ(soundCaptions::where(eye, north, c.at), c.where) << c.where;
}

TEST(GamepadPrompt, EachBoundButtonShowsItsLetter) {
  EXPECT_STREQ(gamepadPrompt::letterFor("a"), "A");
  EXPECT_STREQ(gamepadPrompt::letterFor("leftshoulder"), "LB");
  EXPECT_STREQ(gamepadPrompt::letterFor("rightshoulder"), "RB");
  EXPECT_STREQ(gamepadPrompt::letterFor("nonsense"), "");
}
