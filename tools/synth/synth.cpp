/*
 * Parses a line-based sound recipe into voices, mixes them into one mono buffer, and can pack such
 * a buffer as a WAV image. A "voice" line opens a voice and later lines change the most recent
 * one, so the order of lines matters. Rendering adds each repeat of each voice to the shared
 * buffer, then applies the echo, and last the overall gain and clamp. Filters, phase and random
 * state are local to one repeat, so nothing carries over to the next.
 */
#include "synth/synth.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "recipes/recipe_tool.h"

namespace vetla::synth {

namespace {

constexpr double kTau = 6.283185307179586;

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool number(const std::string& s, float& out) { return recipes::parseNumber(s, out); }

bool waveNamed(const std::string& s, Wave& w) {
  static const std::pair<const char*, Wave> names[] = {{"sine", Wave::Sine},   {"square", Wave::Square},
                                                       {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}, {"brown", Wave::Brown}};
  for (auto& [n, v] : names)
    if (s == n) {
      w = v;
      return true;
    }
  return false;
}

// Takes `lo`..`hi` numbers after the keyword into `out`; false if they are not there.
bool args(const std::vector<std::string>& w, size_t lo, size_t hi, float* out) {
  // The keyword counts as w[0], so w must not be empty or this would wrap to a huge number.
  size_t n = w.size() - 1;
  if (n < lo || n > hi) return false;
  for (size_t i = 0; i < n; ++i)
    if (!number(w[i + 1], out[i])) return false;
  return true;
}

// Second-order filter: the b values weigh the current and last two inputs, the a values the last
// two outputs. set leaves that history alone, so a cutoff can glide in the middle of a voice
// without restarting the filter.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void set(FilterKind k, double f, double q, double rate) {
    // Stays clear of half the sample rate, where the filter degenerates: at 22050 Hz the ceiling
    // is 9922.5 Hz.
    f = std::clamp(f, 10.0, rate * 0.45);
    double w0 = kTau * f / rate, c = std::cos(w0), alpha = std::sin(w0) / (2 * std::max(q, 0.05));
    double a0 = 1 + alpha;
    switch (k) {
      case FilterKind::Lowpass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case FilterKind::Highpass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      case FilterKind::Bandpass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older slot is filled before the newer one is overwritten; the other order would lose a
    // sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Xorshift step. A state of 0 stays 0 for good, which is why renderVoice replaces a zero seed with
// 1.
uint32_t nextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// With both ends above 0 the glide is by ratio, so 220 to 880 passes 440 halfway. An end at 0 has
// no usable ratio and gets a straight line.
double glide(double from, double to, double u) {
  if (from > 0 && to > 0) return from * std::pow(to / from, u);
  return from + (to - from) * u;
}

// Release is counted back from the end and multiplies whatever stage is active, so a voice shorter
// than its attack still fades out. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 -
// 0.5 * 0.1 / 0.2 = 0.75 before release.
double envelope(const Voice& v, double t, double dur) {
  double e;
  if (t < v.attack)
    e = t / v.attack;
  else if (t < v.attack + v.decay)
    e = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
  else
    e = v.sustain;
  if (v.release > 0 && t > dur - v.release) e *= std::max(0.0, (dur - t) / v.release);
  return e;
}

void renderVoice(const Voice& v, const Recipe& r, uint32_t seed, double start, std::vector<float>& out) {
  const double rate = r.rate;
  double dur = v.duration < 0 ? r.length - start : v.duration;
  if (dur <= 0 || start >= r.length) return;  // also keeps the sample counts below in range
  size_t first = static_cast<size_t>(start * rate);
  size_t count = static_cast<size_t>(dur * rate);
  std::vector<Biquad> filters(v.filters.size());
  double phase = 0, brown = 0;
  uint32_t rng = seed ? seed : 1;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = i / rate, u = t / dur;
    // Coefficients need sin, cos and often pow, so they are refreshed only every 32 samples, about
    // 1.5 ms at 22050 Hz.
    if (i % 32 == 0)
      for (size_t k = 0; k < filters.size(); ++k) {
        const Filter& f = v.filters[k];
        filters[k].set(f.kind, glide(f.from, f.to, u), f.q, rate);
      }
    double freq = glide(v.freqFrom, v.freqTo, u);
    if (v.vibratoDepth > 0) freq *= 1 + v.vibratoDepth * std::sin(kTau * v.vibratoRate * t);
    // Adding up small steps, instead of multiplying frequency by time, lets glides and vibrato
    // bend the pitch without jumps. Only the fraction is kept, as the wave shapes expect 0..1.
    phase += freq / rate;
    phase -= std::floor(phase);
    double s = 0;
    switch (v.wave) {
      case Wave::Sine:
        s = std::sin(kTau * phase);
        break;
      case Wave::Square:
        s = phase < 0.5 ? 1 : -1;
        break;
      case Wave::Saw:
        s = 2 * phase - 1;
        break;
      case Wave::Triangle:
        s = 1 - 4 * std::abs(phase - 0.5);
        break;
      case Wave::Noise:
        s = nextRandom(rng) / 2147483648.0 - 1;
        break;
      case Wave::Brown:
        // A leaky sum of small random steps: the divisor pulls it back toward 0, so it cannot
        // drift past 1 in size.
        brown = (brown + 0.02 * (nextRandom(rng) / 2147483648.0 - 1)) / 1.02;
        s = brown * 3.5;
        break;
    }
    for (Biquad& f : filters) s = f.run(s);
    // Dividing by tanh(1 + drive) maps an input of 1 back to 1, so more drive changes the shape
    // without raising a full-scale peak.
    if (v.drive > 0) s = std::tanh(s * (1 + v.drive)) / std::tanh(1 + v.drive);
    double amp = v.gain * envelope(v, t, dur);
    // The sine is moved to 0..2 and halved, so tremolo only lowers the level; depth 1 swings
    // between full and silent.
    if (v.tremoloDepth > 0) amp *= 1 - v.tremoloDepth * 0.5 * (1 + std::sin(kTau * v.tremoloRate * t));
    out[first + i] += static_cast<float>(s * amp);
  }
}

}  // namespace

// Length, rate, seed and echo apply to the whole clip wherever they stand. A failed parse leaves
// out partly filled.
bool parse(std::string_view text, Recipe& out, std::string& error) {
  out = Recipe{};
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(n) + ": " + what;
    return false;
  };
  float a[4];
  while (std::getline(in, line)) {
    ++n;
    auto w = words(line);
    if (w.empty()) continue;
    const std::string& k = w[0];
    // Looked up again for each line, because adding a voice may move the others in memory.
    Voice* v = out.voices.empty() ? nullptr : &out.voices.back();
    if (k == "voice") {
      Voice nv;
      if (w.size() < 2 || !waveNamed(w[1], nv.wave))
        return fail("\"voice\" expects sine, square, saw, triangle, noise or brown");
      // The wave name takes the keyword's place so that args sees only the numbers after it:
      // "voice saw 440 220" becomes saw, 440, 220.
      std::vector<std::string> rest(w.begin() + 1, w.end());
      if (!args(rest, 0, 2, a)) return fail("\"voice\" takes a frequency and an optional end frequency");
      if (rest.size() > 1) nv.freqFrom = nv.freqTo = a[0];
      if (rest.size() > 2) nv.freqTo = a[1];
      if (nv.freqFrom < 0 || nv.freqTo < 0) return fail("frequencies are not negative");
      out.voices.push_back(nv);
    } else if (k == "length") {
      if (!args(w, 1, 1, a) || a[0] <= 0 || a[0] > 30) return fail("\"length\" expects seconds, up to 30");
      out.length = a[0];
    } else if (k == "rate") {
      if (!args(w, 1, 1, a) || a[0] < 8000 || a[0] > 48000) return fail("\"rate\" expects 8000 to 48000 Hz");
      out.rate = static_cast<int>(a[0]);
    } else if (k == "seed") {
      // Read as an integer: a float would round large seeds to others.
      auto [end, ec] = w.size() == 2 ? std::from_chars(w[1].data(), w[1].data() + w[1].size(), out.seed)
                                     : std::from_chars_result{nullptr, std::errc::invalid_argument};
      if (ec != std::errc() || end != w[1].data() + w[1].size())
        return fail("\"seed\" expects a whole number from 0 to 4294967295");
    } else if (k == "echo") {
      if (!args(w, 2, 2, a) || a[0] <= 0 || a[0] > 2 || a[1] < 0 || a[1] >= 1)
        return fail("\"echo\" expects a delay (s) and a feedback below 1");
      out.echoDelay = a[0];
      out.echoFeedback = a[1];
    } else if (k == "gain") {
      // Before the first voice this sets the clip's gain, afterwards the current voice's.
      if (!args(w, 1, 1, a) || a[0] < 0) return fail("\"gain\" expects a level");
      (v ? v->gain : out.gain) = a[0];
    } else if (!v) {
      return fail("\"" + k + "\" belongs to a voice; start one with \"voice\"");
    } else if (k == "at" || k == "for") {
      if (!args(w, 1, 1, a) || a[0] < 0 || a[0] > 30) return fail("\"" + k + "\" expects seconds, up to 30");
      (k == "at" ? v->at : v->duration) = a[0];
    } else if (k == "envelope") {
      if (!args(w, 4, 4, a) || a[0] < 0 || a[1] < 0 || a[2] < 0 || a[2] > 1 || a[3] < 0)
        return fail("\"envelope\" expects attack, decay, sustain level (0..1) and release");
      // At least 0.1 ms of attack, so a voice starts from 0 and does not jump straight to full
      // level.
      v->attack = std::max(a[0], 1e-4f), v->decay = a[1], v->sustain = a[2], v->release = a[3];
    } else if (k == "vibrato" || k == "tremolo") {
      if (!args(w, 2, 2, a) || a[0] < 0 || a[1] < 0) return fail("\"" + k + "\" expects a rate and a depth");
      (k == "vibrato" ? v->vibratoRate : v->tremoloRate) = a[0];
      (k == "vibrato" ? v->vibratoDepth : v->tremoloDepth) = std::min(a[1], 1.0f);
    } else if (k == "drive") {
      if (!args(w, 1, 1, a) || a[0] < 0) return fail("\"drive\" expects an amount");
      v->drive = a[0];
    } else if (k == "repeat") {
      if (!args(w, 2, 2, a) || a[0] < 1 || a[0] > 64 || a[1] < 0 || a[1] > 30)
        return fail("\"repeat\" expects a count (1..64) and an interval (up to 30 s)");
      v->repeats = static_cast<int>(a[0]);
      v->interval = a[1];
    } else if (k == "lowpass" || k == "highpass" || k == "bandpass") {
      Filter f;
      f.kind = k == "lowpass"    ? FilterKind::Lowpass
               : k == "highpass" ? FilterKind::Highpass
                                 : FilterKind::Bandpass;
      // Bandpass has its own default q; a third number on the line still replaces it.
      if (f.kind == FilterKind::Bandpass) f.q = 1;
      if (!args(w, 1, 3, a) || a[0] <= 0)
        return fail("\"" + k + "\" expects a frequency, an end frequency and a q");
      f.from = f.to = a[0];
      if (w.size() > 2) f.to = a[1];
      if (w.size() > 3) f.q = a[2];
      if (f.to <= 0 || f.q <= 0) return fail("filter frequencies and q are above 0");
      v->filters.push_back(f);
    } else {
      return fail("unknown word \"" + k + "\"");
    }
  }
  // These messages carry no line number, since what is missing has no line.
  if (out.length <= 0) return error = "a recipe needs \"length <seconds>\"", false;
  if (out.voices.empty()) return error = "a recipe needs at least one \"voice\"", false;
  return true;
}

// Voices add up unclamped and are limited once at the end, so overlaps and echoes do not clip
// early. Half a second at 22050 Hz makes 11025 samples.
std::vector<float> render(const Recipe& r) {
  std::vector<float> out(static_cast<size_t>(r.length * r.rate), 0.0f);
  for (size_t i = 0; i < r.voices.size(); ++i) {
    const Voice& v = r.voices[i];
    // Voices and repeats get different seeds, so noise does not stack as identical copies: with
    // seed 1, the voice at index 1 on its third repeat gets 7919 + 131 + 2 = 8052.
    for (int k = 0; k < v.repeats; ++k)
      renderVoice(v, r, r.seed * 7919u + static_cast<uint32_t>(i * 131 + k), v.at + k * v.interval, out);
  }
  if (r.echoDelay > 0) {
    size_t d = static_cast<size_t>(r.echoDelay * r.rate);
    // Going forward in place, out[i - d] already holds its own echoes, so one pass gives the whole
    // tail: feedback 0.5 yields 0.5, 0.25, 0.125 and so on.
    for (size_t i = d; i < out.size(); ++i) out[i] += out[i - d] * r.echoFeedback;
  }
  for (float& s : out) s = std::clamp(s * r.gain, -1.0f, 1.0f);
  return out;
}

std::vector<uint8_t> wav(const std::vector<float>& samples, int rate) {
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> b(44 + data);
  size_t at = 0;
  // Low byte first, as WAV wants: 22050 is 0x5622 and is stored as 22 56. put and tag advance the
  // same position, so the calls must follow the header's field order.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 + data - 8.
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * 2), 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  // Expects samples in -1..1, as render returns them. Going through int16_t keeps the sign
  // pattern: -1 becomes -32767, stored as 0x8001.
  for (float s : samples) put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))), 2);
  return b;
}

}  // namespace vetla::synth
