/*
 * Plays sounds on a fixed set of voices and keeps a ring of records of what was started. A
 * source's play or playOneShot loads the clip, takes a voice and writes a record; lateFrame then
 * ages the voices, ends the finished ones and sends the rest to the output. The output is
 * optional: without one, voices and records run just the same on the service's own clock, so game
 * code sees the same behaviour. The components at the end of the file pass their life-cycle events
 * and calls to the service, and the functions in Audio do the same for the current engine.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/settings_store.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace vetla {

namespace {
[[maybe_unused]] const bool registered = registerServiceMaker(
    300, "audio",
    [](Engine& e) -> std::unique_ptr<EngineService> { return std::make_unique<AudioService>(e); });

bool envIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, value) == 0;
}
}  // namespace

AudioService* AudioService::of(Engine* engine) {
  return engine ? static_cast<AudioService*>(engine->service("audio")) : nullptr;
}

AudioService::AudioService(Engine& engine)
    : engine_(engine),
      bank_(engine.options().contentDir + "/sounds",
            (engine.options().dataDir.empty() ? defaultDataDir() : engine.options().dataDir) + "/soundcache"),
      records_(kRecords) {
  // VETLA_AUDIO=record|loopback|device overrides the choice, for trying things by hand.
  std::string why;
  // Loopback is tried first and ends the choice either way. Otherwise a device is opened when
  // asked for by name, even in a headless run, or by default unless the run is headless or
  // ALSOFT_DRIVERS is null.
  if (envIs("VETLA_AUDIO", "loopback")) {
    if (!useLoopback(44100, why)) logWarning("audio: " + why + "; recording what plays instead");
    return;
  }
  bool wantDevice =
      envIs("VETLA_AUDIO", "device") ||
      (!envIs("VETLA_AUDIO", "record") && !engine.options().headless && !envIs("ALSOFT_DRIVERS", "null"));
  if (!wantDevice) return;
  out_ = AlOutput::openDevice(kVoices, why);
  if (out_) {
    kind_ = AudioOutputKind::Device;
  } else {
    engine_.log().write("audio: sound is off: " + why + "; recording what plays instead");
  }
}

AudioService::~AudioService() {
  // The output deletes its OpenAL buffers as it goes, so the bank's clips must drop their ids
  // afterwards.
  out_.reset();
  bank_.forgetBuffers();
}

// Voices end while the old output still exists, since endVoice stops them on it. The bank must
// then forget its buffer ids: AlOutput::start uploads a clip only when it has none, so a stale id
// would name a buffer of the closed output. On failure the service is left recording; the earlier
// output does not come back.
bool AudioService::useLoopback(int rate, std::string& why) {
  for (int v = 0; v < kVoices; ++v)
    if (voices_[static_cast<size_t>(v)].live) endVoice(v);
  out_.reset();
  bank_.forgetBuffers();
  kind_ = AudioOutputKind::Recording;
  out_ = AlOutput::openLoopback(kVoices, rate, why);
  if (!out_) return false;
  kind_ = AudioOutputKind::Loopback;
  updateListener();
  return true;
}

// ---- voices ----

VoiceParams AudioService::params(const Voice& v, const AudioSource& s) const {
  VoiceParams p;
  p.position = s.transform().position();
  p.spatial = s.spatial;
  // The product may pass 1, as with volume 0.5 and scale 3; AlOutput::update clamps the gain.
  p.gain = clamp01(s.volume_) * v.scale;
  p.pitch = s.pitch;
  // One-shots ignore the source's loop flag, or they would hold their voices without end.
  p.loop = v.main && s.loop;
  p.minDistance = s.minDistance;
  p.maxDistance = s.maxDistance;
  return p;
}

// Takes the first free voice, or makes room by ending one. The returned slot is also the number of
// the output's source.
int AudioService::startVoice(AudioSource& s, int clip, bool main, float scale) {
  int slot = -1;
  for (int v = 0; v < kVoices && slot < 0; ++v)
    if (!voices_[static_cast<size_t>(v)].live) slot = v;
  if (slot < 0) {
    // Full: the one-shot that has played longest gives way, then any voice.
    float longest = -1;
    // Pass 0 looks at one-shots only; pass 1 runs when there are none and considers main voices
    // too. Starting from -1 lets even a voice with elapsed 0 be chosen, so a slot is found.
    for (int pass = 0; pass < 2 && slot < 0; ++pass)
      for (int v = 0; v < kVoices; ++v) {
        const Voice& o = voices_[static_cast<size_t>(v)];
        if (pass == 0 && o.main) continue;
        if (o.elapsed > longest) longest = o.elapsed, slot = v;
      }
    endVoice(slot);
  }
  Voice& v = voices_[static_cast<size_t>(slot)];
  v.live = true;
  v.main = main;
  v.clip = clip;
  v.source = &s;
  v.scale = std::max(scale, 0.0f);
  v.elapsed = 0;
  if (out_) out_->start(slot, bank_.at(clip), params(v, s), paused_);
  return slot;
}

// The voice is marked dead before anything else happens. Otherwise isPlaying below would still
// count it and keep a one-shot object alive, and a destroy that leads back here through
// onDestroyed would end it twice.
void AudioService::endVoice(int v) {
  Voice& voice = voices_[static_cast<size_t>(v)];
  if (!voice.live) return;
  AudioSource* s = voice.source.get();
  voice.live = false;
  voice.source.reset();
  if (out_) out_->stop(v);
  // A one-shot object goes when its sound does, however the sound ended.
  if (s && s->removeWhenDone_ && !s->gameObject().destroyed() && !isPlaying(*s)) destroy(&s->gameObject());
}

// Numbers start at 1, so 0 can mean no sound. The record goes to slot seq_ % kRecords: with a ring
// of 8, sound 9 overwrites sound 1.
void AudioService::record(int clip, const AudioSource& s, float volume, bool oneShot) {
  ++seq_;
  SoundClip& c = bank_.at(clip);
  c.lastPlayed = seq_;
  ++c.plays;
  PlayRecord& r = records_[seq_ % kRecords];
  r.seq = seq_;
  r.clip = clip;
  r.time = clock_;
  r.position = s.transform().position();
  r.volume = volume;
  r.spatial = s.spatial;
  r.oneShot = oneShot;
  r.source = s.handle();
}

bool AudioService::heard(uint64_t n, Audio::HeardSound& out) const {
  // Only the last kRecords sounds can be answered. With a ring of 8 and seq_ at 10, sounds 3 to 10
  // remain, while 2 has been overwritten by 10. Testing n > seq_ first keeps the unsigned
  // subtraction from wrapping.
  if (n == 0 || n > seq_ || seq_ - n >= kRecords) return false;
  const PlayRecord& r = records_[n % kRecords];
  if (r.seq != n || r.clip < 0) return false;
  out.clip = bank_.at(r.clip).name;
  out.position = r.position;
  out.spatial = r.spatial;
  return true;
}

void AudioService::play(AudioSource& s) {
  s.volume_ = clamp01(s.volume_);
  if (!s.gameObject().activeInHierarchy() || s.gameObject().destroyed()) return;
  int clip = bank_.load(s.clip);
  if (clip < 0) return;
  // A source has at most one main voice, so playing again restarts it; its one-shots sound on.
  // This comes after the load, so an unknown clip leaves the current sound alone.
  for (int v = 0; v < kVoices; ++v) {
    const Voice& o = voices_[static_cast<size_t>(v)];
    if (o.live && o.main && o.source == &s) endVoice(v);
  }
  startVoice(s, clip, true, 1);
  record(clip, s, s.volume_, false);
}

void AudioService::playOneShot(AudioSource& s, const AudioClip& name, float scale) {
  s.volume_ = clamp01(s.volume_);
  if (!s.gameObject().activeInHierarchy() || s.gameObject().destroyed()) return;
  int clip = bank_.load(name);
  if (clip < 0) return;
  startVoice(s, clip, false, scale);
  record(clip, s, clamp01(s.volume_ * scale), true);
}

// Ends the source's one-shots as well as its main voice.
void AudioService::stop(AudioSource& s) {
  for (int v = 0; v < kVoices; ++v) {
    const Voice& o = voices_[static_cast<size_t>(v)];
    if (o.live && o.source == &s) endVoice(v);
  }
}

// Counts the main voice only: a source with nothing but one-shots sounding is not playing.
bool AudioService::isPlaying(const AudioSource& s) const {
  for (const Voice& o : voices_)
    if (o.live && o.main && o.source.get() == &s) return true;
  return false;
}

int AudioService::liveVoices() const {
  int n = 0;
  for (const Voice& o : voices_) n += o.live;
  return n;
}

GameObject* AudioService::playAt(const AudioClip& clip, Vec3 position, float volume) {
  if (bank_.load(clip) < 0) return nullptr;
  GameObject* o = createObject("One shot audio");
  o->transform().setPosition(position);
  auto* s = o->addComponent<AudioSource>();
  s->clip = clip;
  s->spatial = true;
  s->setVolume(volume);
  // Set before play, so that endVoice removes the object whenever the sound ends. The sound runs
  // as a main voice, which is what isPlaying looks for.
  s->removeWhenDone_ = true;
  play(*s);
  // With no voice started, no endVoice would ever come to remove the object.
  if (!isPlaying(*s)) destroy(o);
  return o;
}

void AudioService::setPaused(bool paused) {
  // Voices started during a pause are held back by the output and begin when this resumes them.
  if (paused == paused_) return;
  paused_ = paused;
  if (out_)
    for (int v = 0; v < kVoices; ++v)
      if (voices_[static_cast<size_t>(v)].live) out_->setPaused(v, paused);
}

void AudioService::setMasterVolume(float v) {
  master_ = clamp01(v);
  updateListener();
}

float AudioService::clipLength(const AudioClip& clip) {
  int i = bank_.load(clip);
  return i < 0 ? 0.0f : bank_.at(i).length;
}

// ---- listener ----

void AudioService::listenerShown(AudioListener* l) {
  // Removing first avoids duplicates and moves a listener shown again to the end, where
  // updateListener looks first.
  listenerGone(l);
  listeners_.push_back(l);
}

void AudioService::listenerGone(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void AudioService::updateListener() {
  if (!out_) return;
  // The most recently shown active listener wins. Hidden ones stay listed and are skipped, so if A
  // and then B were shown, hiding B hands hearing back to A.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    const GameObject& o = (*it)->gameObject();
    if (!o.activeInHierarchy() || o.destroyed()) continue;
    const Transform& t = o.transform();
    out_->listener(t.position(), t.forward(), t.up(), master_);
    return;
  }
  // Without a listener, hearing sits at the origin and the master volume still applies.
  out_->listener(Vec3::zero(), Vec3::forward(), Vec3::up(), master_);
}

// ---- the frame ----

void AudioService::lateFrame(float) {
  // Real time, not game time: sound plays on at time scale 0.
  const float dt = engine_.clock().unscaledDeltaTime;
  clock_ += dt;
  for (int v = 0; v < kVoices; ++v) {
    Voice& voice = voices_[static_cast<size_t>(v)];
    if (!voice.live) continue;
    AudioSource* s = voice.source.get();
    // The source is gone, so nothing is left to take position or volume from.
    if (!s) {
      endVoice(v);
      continue;
    }
    s->volume_ = clamp01(s->volume_);
    const SoundClip& clip = bank_.at(voice.clip);
    // Elapsed counts seconds of the clip, not of the clock: 0.02 s at pitch 1.5 adds 0.03. The end
    // of a sound is judged from this, not asked of OpenAL, so it also works without an output.
    if (!paused_) voice.elapsed += dt * std::max(s->pitch, 0.0f);
    bool loop = voice.main && s->loop;
    if (!loop && voice.elapsed >= clip.length) {
      endVoice(v);
      continue;
    }
    // Wraps into the current pass: 2.3 in a clip of 2 seconds becomes 0.3. If loop is switched off
    // later, that pass still plays to its end. A clip of length 0 is kept out of repeat.
    if (loop && clip.length > 0 && voice.elapsed >= clip.length)
      voice.elapsed = repeat(voice.elapsed, clip.length);
    if (out_) out_->update(v, params(voice, *s));
  }
  // Voices and listener are placed before the mix, so a loopback render hears this frame's
  // positions.
  updateListener();
  if (out_ && out_->loopback()) out_->render(dt);
}

// ---- the record ----

bool AudioService::played(std::string_view clip, std::string& actual) {
  int i = bank_.lookup(clip);
  // True if the clip's latest start came after the previous check.
  bool yes = i >= 0 && bank_.at(i).lastPlayed > playedCursor_;
  if (!yes) {
    std::string names;
    size_t n = 0;
    // Starts after the last check or at the oldest record kept, whichever is later: with a ring of
    // 8, seq_ 10 and cursor 1, it starts at 3.
    for (uint64_t q = std::max(playedCursor_ + 1, seq_ >= kRecords ? seq_ - kRecords + 1 : 1); q <= seq_;
         ++q) {
      const std::string& name = bank_.at(records_[q % kRecords].clip).name;
      // Comparing with the quotes on lists a name once without mistaking "hit" for part of "hit2".
      if (names.find("\"" + name + "\"") != std::string::npos) continue;
      names += (n++ ? ", \"" : "\"") + name + "\"";
    }
    actual = "it did not play; " + (n ? "played since the last check: " + names
                                      : std::string("nothing played since the last check"));
    if (bank_.load(clip) < 0) actual += " (and no clip \"" + std::string(clip) + "\" exists)";
  } else {
    actual = "it played";
  }
  // Moves on whatever the answer and whichever clip was asked about. If A was sound 5 and B sound
  // 6, a check for A puts the cursor at 6, and a check for B right after says no.
  playedCursor_ = seq_;
  return yes;
}

std::vector<PlayRecord> AudioService::recent() const {
  std::vector<PlayRecord> out;
  // Oldest first; until the ring has filled, the records begin at number 1.
  uint64_t first = seq_ >= kRecords ? seq_ - kRecords + 1 : 1;
  for (uint64_t q = first; q <= seq_; ++q) out.push_back(records_[q % kRecords]);
  return out;
}

// ---- the components and platform calls ----

void AudioSource::onCreated() {
  volume_ = clamp01(volume_);
  service_ = AudioService::of(Engine::current());
  if (service_ && playWhenShown && gameObject().activeInHierarchy()) service_->play(*this);
}

void AudioSource::onActiveChanged(bool active) {
  if (!service_) return;
  // Hiding ends one-shots too, and showing again starts the clip from the beginning rather than
  // resuming it.
  if (!active)
    service_->stop(*this);
  else if (playWhenShown)
    service_->play(*this);
}

void AudioSource::onDestroyed() {
  if (service_) service_->stop(*this);
  service_ = nullptr;
}

void AudioSource::play() {
  if (service_) service_->play(*this);
}

void AudioSource::stop() {
  if (service_) service_->stop(*this);
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
  if (service_) service_->playOneShot(*this, c, volumeScale);
}

bool AudioSource::isPlaying() const { return service_ && service_->isPlaying(*this); }

void AudioListener::onCreated() {
  service_ = AudioService::of(Engine::current());
  if (service_ && gameObject().activeInHierarchy()) service_->listenerShown(this);
}

void AudioListener::onActiveChanged(bool active) {
  // Hiding needs no call, because updateListener passes over inactive objects.
  if (service_ && active) service_->listenerShown(this);
}

void AudioListener::onDestroyed() {
  // The service holds raw pointers, so the listener must leave the list before it goes.
  if (service_) service_->listenerGone(this);
  service_ = nullptr;
}

VETLA_REGISTER(AudioSource);
VETLA_REGISTER(AudioListener);

namespace Audio {

namespace {
// Looked up on each call, so the functions below follow the current engine; without a service they
// do nothing or return neutral values, such as a master volume of 1.
AudioService* service() { return AudioService::of(Engine::current()); }
}  // namespace

GameObject* playClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  AudioService* s = service();
  return s ? s->playAt(clip, position, volume) : nullptr;
}

void setPaused(bool paused) {
  if (AudioService* s = service()) s->setPaused(paused);
}

bool paused() {
  AudioService* s = service();
  return s && s->paused();
}

void setMasterVolume(float volume) {
  if (AudioService* s = service()) s->setMasterVolume(volume);
}

float masterVolume() {
  AudioService* s = service();
  return s ? s->masterVolume() : 1.0f;
}

float clipLength(const AudioClip& clip) {
  AudioService* s = service();
  return s ? s->clipLength(clip) : 0.0f;
}

uint64_t playCount() {
  AudioService* s = service();
  return s ? s->playCount() : 0;
}

bool heard(uint64_t n, HeardSound& out) {
  AudioService* s = service();
  return s && s->heard(n, out);
}

}  // namespace Audio

}  // namespace vetla
