#include "engine/audio/al_output.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (over WebAudio) has no extensions header: no loopback mixing, no HRTF.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define VETLA_AL_EXTENSIONS 1
#endif
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/audio/clip_bank.h"

namespace vetla {

namespace {
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
#ifdef VETLA_AL_EXTENSIONS
// The same entry point for every loopback device: OpenAL Soft hands out one per library.
LPALCRENDERSAMPLESSOFT gRenderSamples = nullptr;
#endif

// ALSA writes its errors straight to standard error (a screenful on a machine without a sound
// card) unless it is given a handler. Ours keeps the first message of a device opening, to say
// in one line why sound is off, and drops the rest.
std::mutex gAlsaMutex;
bool gAlsaListening = false;
std::string gAlsaFirst;

#ifndef __EMSCRIPTEN__
void alsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* fmt,
                 ...) {
  std::lock_guard<std::mutex> lock(gAlsaMutex);
  if (!gAlsaListening || !gAlsaFirst.empty() || !fmt) return;
  char text[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  gAlsaFirst = text;
}
#endif

// Once, before the first OpenAL call: OpenAL Soft reads its log level then (its own "(EE)" lines
// stay on only when the user asked for them), and it loads the same ALSA library we give the
// handler to.
void quietAudioLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__  // the browser has no ALSA, and a dlopen there stops the program
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
      using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
      using SetHandler = int (*)(Handler);
      if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&alsaMessage);
      // Never closed: OpenAL keeps using the library for the life of the process.
    }
#endif
  });
}

void listenToAlsa(bool on) {
  std::lock_guard<std::mutex> lock(gAlsaMutex);
  gAlsaListening = on;
  if (on) gAlsaFirst.clear();
}
}  // namespace

std::unique_ptr<AlOutput> AlOutput::openDevice(int voices, std::string& why) {
  quietAudioLibraries();
  std::unique_ptr<AlOutput> out(new AlOutput());
  listenToAlsa(true);
  out->device_ = alcOpenDevice(nullptr);
  listenToAlsa(false);
  if (!out->device_) {
    std::lock_guard<std::mutex> lock(gAlsaMutex);
    why = gAlsaFirst.empty() ? "no sound device" : "no sound device (ALSA: " + gAlsaFirst + ")";
    return nullptr;
  }
  const ALCchar* name = alcGetString(dev(out->device_), ALC_DEVICE_SPECIFIER);
  if (name && std::string(name) == "No Output") {
    why = "the sound device is OpenAL's null output";
    return nullptr;
  }
  if (!out->init(voices, why)) return nullptr;
  return out;
}

std::unique_ptr<AlOutput> AlOutput::openLoopback(int voices, int rate, std::string& why) {
#ifndef VETLA_AL_EXTENSIONS
  (void)voices, (void)rate;
  why = "this OpenAL has no loopback device";
  return nullptr;
#else
  quietAudioLibraries();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "OpenAL lacks ALC_SOFT_loopback";
    return nullptr;
  }
  auto openLb =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto renderFn =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLb || !supported || !renderFn) {
    why = "OpenAL's loopback functions are missing";
    return nullptr;
  }
  std::unique_ptr<AlOutput> out(new AlOutput());
  out->loopback_ = true;
  out->rate_ = rate;
  out->device_ = openLb(nullptr);
  if (!out->device_ || !supported(dev(out->device_), rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    why = "OpenAL cannot mix stereo floats into memory";
    return nullptr;
  }
  gRenderSamples = renderFn;
  if (!out->init(voices, why)) return nullptr;
  out->mix_.resize(static_cast<size_t>(rate / 4) * 2);
  return out;
#endif
}

bool AlOutput::init(int voices, std::string& why) {
  std::vector<ALCint> attrs;
#ifdef VETLA_AL_EXTENSIONS
  if (loopback_) {
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
             ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate_};
  }
  if (alcIsExtensionPresent(dev(device_), "ALC_SOFT_HRTF")) {
    attrs.push_back(ALC_HRTF_SOFT);
    attrs.push_back(ALC_FALSE);  // plain panning: the same on speakers, headphones and in tests
  }
#endif
  attrs.push_back(0);
  context_ = alcCreateContext(dev(device_), attrs.data());
  if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
    why = "OpenAL made no context";
    return false;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  sources_.resize(static_cast<size_t>(voices));
  alGenSources(voices, sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    sources_.clear();
    why = "OpenAL gave too few sources";
    return false;
  }
  return true;
}

AlOutput::~AlOutput() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
  // holds. The context is released before it is destroyed, and the device closes last.
  if (context_) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    if (!sources_.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(dev(device_));
}

void AlOutput::start(int v, SoundClip& clip, const VoiceParams& p, bool paused) {
  // The conversion runs once per clip; later starts reuse the buffer named in alBuffer. A sample
  // of 0.5 becomes 16384, and clamping keeps louder ones from overflowing 16 bits. OpenAL copies
  // the data, so pcm can go afterwards.
  if (!clip.alBuffer) {
    std::vector<int16_t> pcm(clip.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<int16_t>(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), clip.rate);
    buffers_.push_back(b);
    clip.alBuffer = b;
  }
  ALuint s = sources_[static_cast<size_t>(v)];
  // A source has to be stopped before its buffer can be changed. The parameters are set before
  // play, so the first samples already sound right, and a voice started as paused waits at the
  // beginning for setPaused().
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(clip.alBuffer));
  update(v, p);
  alSourceRewind(s);
  if (!paused) alSourcePlay(s);
}

void AlOutput::update(int v, const VoiceParams& p) {
  ALuint s = sources_[static_cast<size_t>(v)];
  alSourcef(s, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
  // OpenAL takes only pitches above zero, so 0 and negative values become 0.05.
  alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.05f, 4.0f));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  if (p.spatial) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    // z changes sign on the way into OpenAL's right-handed space; listener() must do the same or
    // front and back would swap.
    alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    // With rolloff 1 the gain is the reference distance over the distance: reference 1 at distance
    // 4 gives 0.25. Past the maximum distance it stops falling and does not go silent.
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // Sitting on the listener without rolloff, the voice sounds the same wherever the listener is.
    // Both branches set these values, since a voice may switch between the two kinds.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

void AlOutput::stop(int v) {
  ALuint s = sources_[static_cast<size_t>(v)];
  alSourceStop(s);
  // Detached, so an idle voice does not hold on to the clip's buffer.
  alSourcei(s, AL_BUFFER, 0);
}

void AlOutput::setPaused(int v, bool paused) {
  ALuint s = sources_[static_cast<size_t>(v)];
  // OpenAL restarts a source that is already playing when told to play, so unpausing is meant for
  // voices that are paused or held back.
  if (paused)
    alSourcePause(s);
  else
    alSourcePlay(s);  // resumes a paused source, starts one held back
}

void AlOutput::listener(Vec3 pos, Vec3 fwd, Vec3 up, float gain) {
  alListener3f(AL_POSITION, pos.x, pos.y, -pos.z);
  ALfloat orient[6] = {fwd.x, fwd.y, -fwd.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orient);
  alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void AlOutput::render(double seconds) {
#ifndef VETLA_AL_EXTENSIONS
  (void)seconds;
#else
  if (!loopback_ || !gRenderSamples) return;
  carry_ += seconds * rate_;
  auto frames = static_cast<long>(carry_);
  carry_ -= static_cast<double>(frames);
  const long chunk = static_cast<long>(mix_.size() / 2);
  while (frames > 0) {
    long n = std::min(frames, chunk);
    gRenderSamples(dev(device_), mix_.data(), static_cast<ALCsizei>(n));
    for (long i = 0; i < n; ++i) {
      float l = mix_[static_cast<size_t>(2 * i)], r = mix_[static_cast<size_t>(2 * i + 1)];
      stats.energy[0] += static_cast<double>(l) * l;
      stats.energy[1] += static_cast<double>(r) * r;
      stats.peak = std::max(stats.peak, std::max(std::abs(l), std::abs(r)));
    }
    stats.frames += static_cast<double>(n);
    frames -= n;
  }
#endif
}

}  // namespace vetla
