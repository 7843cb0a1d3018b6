/*
 * Plays the maniac's voice and fight sounds and fades the hunt music in and out. The voice and
 * effect methods each hand one clip to playOn, which puts it on the AudioSource of the behaviour's
 * own object. For the music, hunting() only sets flags and the clip methods choose the tune;
 * update() starts the source, moves its volume and stops it once it is silent. It also passes the
 * hunt on to the fadeMusic found on `musicHolder`.
 */
#include "enemies/maniac_sounds.h"

#include <algorithm>

#include "audio/music_fades.h"
#include "platform/time.h"

namespace vetla {

namespace {
// A holder plays one clip at a time on its own source; a missing source or clip stays silent.
void playOn(Behaviour& b, const AudioClip& clip) {
  auto* src = b.gameObject().getComponent<AudioSource>();
  // Leaving here does not touch the source, so a sound already playing goes on when the new clip
  // is empty.
  if (!src || clip.empty()) return;
  src->clip = clip;
  src->play();
}
}  // namespace

// All four share one source, so each takes the place of the one before: a hurt sound ends the
// breathing, and nothing here resumes it.
void maniacBreath::maniacBreathSlow() { playOn(*this, slowBreath); }
void maniacBreath::maniacBreathFast() { playOn(*this, fastBreath); }
void maniacBreath::maniachurt() { playOn(*this, hurtBreath); }
void maniacBreath::maniafreezed() { playOn(*this, freezedBreath); }

// The strings are the names that lookups through the reflection tables go by, as in enemy_links,
// where an unknown name skips the step without a word. Rename them together with their callers.
void maniacBreath::reflect(Fields<maniacBreath>& f) {
  f.field("slowBreath", &maniacBreath::slowBreath);
  f.field("fastBreath", &maniacBreath::fastBreath);
  f.field("hurtBreath", &maniacBreath::hurtBreath);
  f.field("freezedBreath", &maniacBreath::freezedBreath);
  f.op("maniacBreathSlow", &maniacBreath::maniacBreathSlow);
  f.op("maniacBreathFast", &maniacBreath::maniacBreathFast);
  f.op("maniachurt", &maniacBreath::maniachurt);
  f.op("maniafreezed", &maniacBreath::maniafreezed);
}

void maniacScream::maniacSeePlayer() { playOn(*this, seePlayerSound); }
void maniacScream::swordHit() { playOn(*this, swordHitSound); }
void maniacScream::ManiacScream() { playOn(*this, screamSound); }

void maniacScream::reflect(Fields<maniacScream>& f) {
  f.field("seePlayerSound", &maniacScream::seePlayerSound);
  f.field("swordHitSound", &maniacScream::swordHitSound);
  f.field("screamSound", &maniacScream::screamSound);
  f.op("maniacSeePlayer", &maniacScream::maniacSeePlayer);
  f.op("swordHit", &maniacScream::swordHit);
  f.op("ManiacScream", &maniacScream::ManiacScream);
}

void soundEffects2::swordSwing() { playOn(*this, swordSwingSound); }
void soundEffects2::lumiraPain() { playOn(*this, lumiraPainSound); }
void soundEffects2::lumiraDie() { playOn(*this, lumiraDieSound); }

void soundEffects2::reflect(Fields<soundEffects2>& f) {
  f.field("swordSwingSound", &soundEffects2::swordSwingSound);
  f.field("lumiraPainSound", &soundEffects2::lumiraPainSound);
  f.field("lumiraDieSound", &soundEffects2::lumiraDieSound);
  f.op("swordSwing", &soundEffects2::swordSwing);
  f.op("lumiraPain", &soundEffects2::lumiraPain);
  f.op("lumiraDie", &soundEffects2::lumiraDie);
}

// ---- hunt music ----

void FadeHuntMusic::start() { source_ = gameObject().getComponent<AudioSource>(); }

// Turning the hunt off leaves playMusic set, because update() needs it for the fade-out and clears
// it itself at silence. Turning it on sets both: momHunt alone would raise the volume without
// starting the source.
void FadeHuntMusic::hunting(bool on) {
  momHunt = on;
  if (on) playMusic = true;
}

void FadeHuntMusic::setClip(const AudioClip& clip) {
  // Asking for the clip already set does nothing, so repeated calls do not restart the tune.
  // Before start() has found the source, a call has no effect.
  if (AudioSource* src = source_.get(); src && !clip.empty() && src->clip != clip) {
    src->clip = clip;
    // A tune in progress changes over at once, at the current volume; otherwise the new clip waits
    // until update() starts it.
    if (playMusic) src->play();
  }
}

void FadeHuntMusic::fightLumira() { setClip(lumiraFight); }
void FadeHuntMusic::NotfightLumira() { setClip(huntMusic); }
void FadeHuntMusic::headHuntStarts() { setClip(headHunt); }
void FadeHuntMusic::bookMusicStarts() { setClip(bookMusic); }

void FadeHuntMusic::update() {
  AudioSource* src = source_.get();
  if (!src) return;
  // Starts the music after hunting(true), and starts it again if the clip runs out while it is
  // still wanted.
  if (playMusic && !src->isPlaying()) src->play();
  const float dt = Time::deltaTime();
  auto* music = musicHolder ? musicHolder->getComponent<fadeMusic>() : nullptr;
  if (momHunt) {
    // Rises by 0.3 a second up to 0.5, so from silence it takes about 1.7 s. A source that was
    // louder is brought down to 0.5 in one step.
    src->setVolume(std::min(0.5f, src->volume() + 0.3f * dt));
    if (music) music->momHunting = true;
  } else if (playMusic) {
    // Falls by 0.1 a second, so from 0.5 it takes 5 s. A hunt that resumes meanwhile climbs from
    // the volume reached.
    src->setVolume(std::max(0.0f, src->volume() - 0.1f * dt));
    // Cleared from the first fading frame on, not only once this music is silent.
    if (music) music->momHunting = false;
    // The max above ends the fall at exactly 0, which lets this test succeed.
    if (src->volume() <= 0.0f) {
      playMusic = false;
      src->stop();
    }
  }
}

void FadeHuntMusic::reflect(Fields<FadeHuntMusic>& f) {
  f.field("playMusic", &FadeHuntMusic::playMusic);
  f.field("momHunt", &FadeHuntMusic::momHunt);
  f.field("lumiraFight", &FadeHuntMusic::lumiraFight);
  f.field("huntMusic", &FadeHuntMusic::huntMusic);
  f.field("headHunt", &FadeHuntMusic::headHunt);
  f.field("bookMusic", &FadeHuntMusic::bookMusic);
  f.field("musicHolder", &FadeHuntMusic::musicHolder);
  f.op("fightLumira", &FadeHuntMusic::fightLumira);
  f.op("NotfightLumira", &FadeHuntMusic::NotfightLumira);
  f.op("headHuntStarts", &FadeHuntMusic::headHuntStarts);
  f.op("bookMusicStarts", &FadeHuntMusic::bookMusicStarts);
}

// ---- the hand ----

void ManiacArmSmash::smash() {
  if (smashSound.empty()) return;
  // The raised hand is hidden while he does not see the player; a hidden source is silent, so
  // then the smash is played where the hand is.
  auto* src = gameObject().getComponent<AudioSource>();
  // Asks about the whole hierarchy, since a hidden parent hides the hand too. A hand without a
  // source also takes the second way.
  if (src && gameObject().activeInHierarchy())
    src->playOneShot(smashSound, 1.0f);
  else
    Audio::playClipAtPoint(smashSound, transform().position(), 1.0f);
}

void ManiacArmSmash::reflect(Fields<ManiacArmSmash>& f) {
  f.field("smashSound", &ManiacArmSmash::smashSound);
  f.op("smash", &ManiacArmSmash::smash);
}

VETLA_REGISTER(maniacBreath);
VETLA_REGISTER(maniacScream);
VETLA_REGISTER(soundEffects2);
VETLA_REGISTER(FadeHuntMusic);
VETLA_REGISTER(ManiacArmSmash);

}  // namespace vetla
