// The maniac's sound holders, his hunt music and the hand that smashes.
#pragma once

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class fadeMusic;

// Each operation puts its clip on the holder's own source and plays it.
class maniacBreath : public Behaviour {
 public:
  AudioClip slowBreath, fastBreath, hurtBreath, freezedBreath;
  virtual void maniacBreathSlow();
  virtual void maniacBreathFast();
  virtual void maniachurt();
  virtual void maniafreezed();
  static void reflect(Fields<maniacBreath>& f);
};

class maniacScream : public Behaviour {
 public:
  AudioClip seePlayerSound, swordHitSound, screamSound;
  virtual void maniacSeePlayer();
  virtual void swordHit();
  virtual void ManiacScream();
  static void reflect(Fields<maniacScream>& f);
};

class soundEffects2 : public Behaviour {
 public:
  AudioClip swordSwingSound, lumiraPainSound, lumiraDieSound;
  virtual void swordSwing();
  virtual void lumiraPain();
  virtual void lumiraDie();
  static void reflect(Fields<soundEffects2>& f);
};

// The hunt music: plays its clip while `playMusic`; while a hunt is on (`momHunt`) it fades up
// by 0.3 a second to 0.5 and tells the in-game music to give way, otherwise it fades down by
// 0.1 a second and stops at 0.
class FadeHuntMusic : public Behaviour {
 public:
  bool playMusic = false;
  bool momHunt = false;
  AudioClip lumiraFight, huntMusic, headHunt, bookMusic;
  Ref<GameObject> musicHolder;  // carries fadeMusic

  // A pursuer's chase begins (true) or ends (false).
  void hunting(bool on);
  virtual void fightLumira();
  virtual void NotfightLumira();
  virtual void headHuntStarts();
  virtual void bookMusicStarts();

  void start() override;
  void update() override;
  static void reflect(Fields<FadeHuntMusic>& f);

 private:
  void setClip(const AudioClip& clip);
  Ref<AudioSource> source_;
};

// On the smashing hand: the sound of a door or a wardrobe giving way.
class ManiacArmSmash : public Behaviour {
 public:
  AudioClip smashSound;
  // Plays the smash once at the hand (the hand's own source when it has one and is shown).
  void smash();
  static void reflect(Fields<ManiacArmSmash>& f);
};

}  // namespace vetla
