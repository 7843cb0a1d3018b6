/*
 * Plays the clips of one Animation and writes their blended pose to objects and component fields.
 * build() turns the text lines into clips whose tracks refer by index to shared bindings, one per
 * written property, so that several clips can meet in one value. Play and fade calls mainly change
 * the state of the clips; step() then advances times and weights, sums the weighted samples per
 * binding, writes the results and fires events last. Targets are looked up when needed and again
 * when lost, and generation_ lets the firing of events notice that a call changed what plays.
 */
#include "engine/animation/player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/behaviour.h"
#include "platform/log.h"

namespace vetla {

using anim::Property;

namespace {

std::string where(const Animation& a) { return "Animation on \"" + a.gameObject().path() + "\""; }

bool isRotation(Property p) { return p == Property::LocalRotation || p == Property::LocalEulerAngles; }

Quat toQuat(const float* v) { return Quat{v[0], v[1], v[2], v[3]}; }
void fromQuat(Quat q, float* v) {
  v[0] = q.x;
  v[1] = q.y;
  v[2] = q.z;
  v[3] = q.w;
}

}  // namespace

// ---- building ----

void AnimationPlayer::build() {
  // The order matters: clips come first, since tracks and events look theirs up by name, and
  // lengths come last, when all keys and events are known. clips_ must not grow after the first
  // loop while a pointer from find() is in use.
  clips_.clear();
  bindings_.clear();
  std::vector<anim::ClipText> heads;
  for (const std::string& line : owner_.clips) {
    anim::ClipText c;
    std::string err = anim::parseClip(line, c);
    if (err.empty() && find(c.name)) err = "a second clip named \"" + c.name + "\"";
    if (!err.empty()) {
      logWarning(where(owner_) + ": clip \"" + line + "\": " + err + "; skipped");
      continue;
    }
    ClipState s;
    s.name = c.name;
    s.loop = c.loop;
    s.whenShown = c.whenShown;
    s.speed = c.speed;
    s.length = c.length;
    clips_.push_back(std::move(s));
  }
  for (const std::string& line : owner_.tracks) {
    anim::TrackText t;
    std::string err = anim::parseTrack(line, t);
    ClipState* clip = err.empty() ? find(t.clip) : nullptr;
    if (err.empty() && !clip) err = "no clip \"" + t.clip + "\" in \"clips\"";
    // Euler and quaternion tracks of one object write the same rotation.
    Property prop = isRotation(t.property) ? Property::LocalRotation : t.property;
    // Euler tracks have three values a key but share the four-value rotation binding, as
    // sampleTrack() turns them into a quaternion.
    int width = isRotation(t.property) ? 4 : t.width;
    int index = -1;
    if (err.empty()) {
      // Tracks that write the same property share one binding, which is what lets sample() blend
      // them. Values are added slot by slot, so the widths must agree.
      for (size_t i = 0; i < bindings_.size(); ++i) {
        const AnimBinding& b = bindings_[i];
        if (b.path == t.path && b.property == prop && b.typeName == t.typeName &&
            b.fieldName == t.fieldName) {
          index = static_cast<int>(i);
          if (b.width != width) err = "another track writes this property with a different number of values";
          break;
        }
      }
    }
    if (!err.empty()) {
      logWarning(where(owner_) + ": track \"" + line + "\": " + err + "; skipped");
      continue;
    }
    // Tracks keep an index and not a pointer, because bindings_ may move its elements while it
    // grows.
    if (index < 0) {
      AnimBinding b;
      b.path = t.path;
      b.property = prop;
      b.typeName = t.typeName;
      b.fieldName = t.fieldName;
      b.width = width;
      b.stepped = prop == Property::Active;
      index = static_cast<int>(bindings_.size());
      bindings_.push_back(std::move(b));
    }
    AnimTrack track;
    track.binding = index;
    track.euler = t.property == Property::LocalEulerAngles;
    track.keys = std::move(t.keys);
    clip->tracks.push_back(std::move(track));
  }
  for (const std::string& line : owner_.events) {
    anim::EventText e;
    std::string err = anim::parseEvent(line, e);
    ClipState* clip = err.empty() ? find(e.clip) : nullptr;
    if (err.empty() && !clip) err = "no clip \"" + e.clip + "\" in \"clips\"";
    if (!err.empty()) {
      logWarning(where(owner_) + ": event \"" + line + "\": " + err + "; skipped");
      continue;
    }
    clip->events.push_back(AnimEvent{e.time, e.operation, false});
  }
  for (ClipState& s : clips_) {
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    if (s.length < 0) {
      float len = 0;
      // With keys up to 1.5 and an event at 2 the length becomes 2. back() is valid and the latest
      // key, because parseTrack() refuses a track without keys and sorts them.
      for (const AnimTrack& t : s.tracks) len = std::max(len, t.keys.back().time);
      for (const AnimEvent& e : s.events) len = std::max(len, e.time);
      s.length = len;
    }
  }
  bindAll();
}

void AnimationPlayer::bindAll() {
  for (AnimBinding& b : bindings_) resolve(b);
}

// Makes sure a binding has its object and, for a field, its component. A missing object or
// component only returns false, so a later call can find one added since. A field that is absent
// or does not fit sets broken, which ends further attempts after one warning.
bool AnimationPlayer::resolve(AnimBinding& b) {
  if (b.broken) return false;
  GameObject* o = b.target.get();
  if (!o) {
    o = b.path.empty() ? &owner_.gameObject() : owner_.gameObject().findChild(b.path);
    if (!o) return false;
    b.target = o;
  }
  if (b.property != Property::Field) return true;
  if (b.component) return true;
  Component* c = o->getComponent(b.typeName);
  if (!c || !c->alive()) return false;  // a destroyed component lingers until the frame ends
  const FieldInfo* f = c->typeInfo() ? c->typeInfo()->field(b.fieldName) : nullptr;
  bool fits = false;
  if (f) {
    switch (f->kind) {
      case FieldKind::Float:
        fits = b.width == 1;
        break;
      case FieldKind::Int:
      case FieldKind::Bool:
        fits = b.width == 1;
        // Whole numbers and flags are not interpolated: they hold a key's value until the next key
        // and follow the heaviest clip instead of an average.
        b.stepped = true;
        break;
      case FieldKind::Vec2:
        fits = b.width == 2;
        break;
      case FieldKind::Vec3:
        fits = b.width == 3;
        break;
      case FieldKind::Color:
        fits = b.width == 3 || b.width == 4;
        break;
      case FieldKind::Quat:
        fits = b.width == 4;
        break;
      default:
        break;
    }
  }
  if (!fits) {
    b.broken = true;
    logWarning(where(owner_) + ": \"" + b.typeName + "." + b.fieldName + "\" " +
               (f ? "cannot take " + std::to_string(b.width) + " values a key"
                  : "is not a field of that component") +
               "; its tracks are ignored");
    return false;
  }
  b.component = c;
  b.field = f;
  return true;
}

// ---- reading and writing properties ----

bool AnimationPlayer::read(AnimBinding& b, float* out) {
  // On false, out is left untouched, so a base that cannot be read keeps its former value.
  if (!resolve(b)) return false;
  GameObject* o = b.target.get();
  Transform& t = o->transform();
  switch (b.property) {
    case Property::LocalPosition:
    case Property::LocalScale: {
      Vec3 v = b.property == Property::LocalPosition ? t.localPosition() : t.localScale();
      out[0] = v.x, out[1] = v.y, out[2] = v.z;
      return true;
    }
    case Property::LocalRotation:
    case Property::LocalEulerAngles:
      fromQuat(t.localRotation(), out);
      return true;
    case Property::Active:
      out[0] = o->activeSelf() ? 1.0f : 0.0f;
      return true;
    case Property::Field:
      break;
  }
  const Component* comp = b.component.get();
  if (!comp) return false;
  const void* p = b.field->address(comp);
  switch (b.field->kind) {
    case FieldKind::Float:
      out[0] = *static_cast<const float*>(p);
      break;
    case FieldKind::Int:
      out[0] = static_cast<float>(*static_cast<const int*>(p));
      break;
    case FieldKind::Bool:
      out[0] = *static_cast<const bool*>(p) ? 1.0f : 0.0f;
      break;
    case FieldKind::Vec2: {
      auto v = *static_cast<const Vec2*>(p);
      out[0] = v.x, out[1] = v.y;
      break;
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<const Vec3*>(p);
      out[0] = v.x, out[1] = v.y, out[2] = v.z;
      break;
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(p);
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      break;
    }
    case FieldKind::Quat:
      fromQuat(*static_cast<const Quat*>(p), out);
      break;
    default:
      return false;
  }
  return true;
}

void AnimationPlayer::write(AnimBinding& b, const float* v) {
  if (!resolve(b)) {
    // Warns once per binding, since a playing clip comes here every step. A broken binding has
    // already been reported by resolve().
    if (!b.warned && !b.broken) {
      b.warned = true;
      logWarning(where(owner_) + ": nothing to animate at \"" + (b.path.empty() ? "." : b.path) + "\"" +
                 (b.property == Property::Field ? " with a " + b.typeName : std::string()));
    }
    return;
  }
  GameObject* o = b.target.get();
  Transform& t = o->transform();
  switch (b.property) {
    case Property::LocalPosition:
      t.setLocalPosition({v[0], v[1], v[2]});
      return;
    case Property::LocalScale:
      t.setLocalScale({v[0], v[1], v[2]});
      return;
    case Property::LocalRotation:
    case Property::LocalEulerAngles:
      t.setLocalRotation(toQuat(v));
      return;
    case Property::Active:
      o->setActive(v[0] >= 0.5f);
      return;
    case Property::Field:
      break;
  }
  Component* c = b.component.get();
  if (!c) return;
  void* p = b.field->address(c);
  switch (b.field->kind) {
    case FieldKind::Float:
      *static_cast<float*>(p) = v[0];
      break;
    // Rounded to the nearest, so 2.7 gives 3 where a plain cast would give 2.
    case FieldKind::Int:
      *static_cast<int*>(p) = static_cast<int>(std::lround(v[0]));
      break;
    case FieldKind::Bool:
      *static_cast<bool*>(p) = v[0] >= 0.5f;
      break;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(p) = {v[0], v[1]};
      break;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(p) = {v[0], v[1], v[2]};
      break;
    case FieldKind::Color: {
      auto* col = static_cast<Color*>(p);
      col->r = v[0], col->g = v[1], col->b = v[2];
      // A colour track with three values leaves the alpha as it is.
      if (b.width == 4) col->a = v[3];
      break;
    }
    case FieldKind::Quat:
      *static_cast<Quat*>(p) = toQuat(v).normalized();
      break;
    default:
      break;
  }
}

// ---- play state ----

ClipState* AnimationPlayer::find(std::string_view name) {
  for (ClipState& s : clips_)
    if (s.name == name) return &s;
  return nullptr;
}

const ClipState* AnimationPlayer::find(std::string_view name) const {
  for (const ClipState& s : clips_)
    if (s.name == name) return &s;
  return nullptr;
}

// Rewinds to where play begins: 0, or the clip's length when the speed is negative. fresh makes
// the next advance() show that pose before time moves. The weights are left to the caller.
void AnimationPlayer::startState(ClipState& s) {
  s.time = s.speed < 0 ? s.length : 0;
  s.playing = true;
  s.fadingOut = false;
  s.ending = false;
  s.fresh = true;
  s.eventsDue = false;
  // sampleTrack() reads stepped and field, which resolve() fills in for fields, so the lookup is
  // tried before the first sample.
  for (const AnimTrack& t : s.tracks) resolve(bindings_[t.binding]);
}

bool AnimationPlayer::play(std::string_view name, bool restart) {
  ClipState* s = find(name);
  if (!s) return false;
  // A clip that already plays runs on from its present time unless restart is set; one that is
  // fading out starts over.
  if (restart || !s->playing || s->fadingOut) startState(*s);
  for (ClipState& o : clips_) {
    if (&o == s) continue;
    o.playing = o.fadingOut = false;
    o.weight = o.targetWeight = 0;
  }
  s->weight = s->targetWeight = 1;
  // Counted even if the clip was already running, so a successful play() from inside an event ends
  // that round of fireEvents().
  ++generation_;
  return true;
}

bool AnimationPlayer::crossFade(std::string_view name, float seconds) {
  if (seconds <= 0) return play(name, false);
  ClipState* s = find(name);
  if (!s) return false;
  // Taken before the clip states change: the present values become the base that a property leans
  // on while its clips weigh less than 1 in total.
  snapshotBases();
  // A clip that still plays is caught where it is. If it was fading out at weight 0.4, it climbs
  // again from 0.4 and keeps its time.
  if (!s->playing) {
    startState(*s);
    s->weight = 0;
  }
  s->fadingOut = false;
  s->targetWeight = 1;
  // In weight per second: a fade of 0.5 seconds gives 2, so a step of 0.1 seconds moves the weight
  // by 0.2. holdWeight skips the first step after the request, so that the running clips begin
  // their fade together with a newly started one, which spends that step on its first pose.
  s->fadeRate = 1.0f / seconds;
  s->holdWeight = true;
  for (ClipState& o : clips_) {
    if (&o == s || !o.playing) continue;
    o.holdWeight = true;
    o.fadingOut = true;
    o.targetWeight = 0;
    o.fadeRate = 1.0f / seconds;
  }
  ++generation_;
  return true;
}

// Nothing is written back here: the properties stay at the values they had when the clips stopped.
void AnimationPlayer::stopAll() {
  for (ClipState& s : clips_) {
    s.playing = s.fadingOut = false;
    s.weight = s.targetWeight = 0;
  }
  ++generation_;
}

void AnimationPlayer::stop(std::string_view name) {
  if (ClipState* s = find(name)) {
    s->playing = s->fadingOut = false;
    s->weight = s->targetWeight = 0;
    ++generation_;
  }
}

// Each play() stops the other clips, so if several are marked whenShown, the last one in the list
// is left playing.
void AnimationPlayer::playWhenShown() {
  for (ClipState& s : clips_)
    if (s.whenShown) play(s.name, true);
}

bool AnimationPlayer::anyPlaying() const {
  for (const ClipState& s : clips_)
    if (s.playing && !s.fadingOut) return true;
  return false;
}

void AnimationPlayer::snapshotBases() {
  for (AnimBinding& b : bindings_) read(b, b.base);
}

// ---- stepping ----

void AnimationPlayer::sampleTrack(const AnimTrack& t, float time, float* out) const {
  const AnimBinding& b = bindings_[t.binding];
  const auto& k = t.keys;
  const anim::Key* a = &k.front();
  const anim::Key* c = a;
  float u = 0;
  // Outside its keys a track holds the nearest one: a and c are then the same key and u no longer
  // matters.
  if (time >= k.back().time) {
    a = c = &k.back();
  } else if (time > k.front().time) {
    // The time is after the first key and before the last, so upper_bound finds a key and there is
    // one before it. Keys at 0 and 2 with time 0.5 give u = 0.25.
    auto it = std::upper_bound(k.begin(), k.end(), time,
                               [](float x, const anim::Key& key) { return x < key.time; });
    c = &*it;
    a = &*(it - 1);
    if (c->time > a->time) u = (time - a->time) / (c->time - a->time);
  }
  if (b.stepped) u = 0;
  // The angles are mixed one by one before they become a quaternion, so two keys can describe a
  // full turn, which a slerp between equal rotations would lose.
  if (t.euler) {
    Vec3 e{a->v[0] + (c->v[0] - a->v[0]) * u, a->v[1] + (c->v[1] - a->v[1]) * u,
           a->v[2] + (c->v[2] - a->v[2]) * u};
    fromQuat(Quat::euler(e), out);
  } else if (b.property == Property::LocalRotation || (b.field && b.field->kind == FieldKind::Quat)) {
    fromQuat(slerp(toQuat(a->v).normalized(), toQuat(c->v).normalized(), u), out);
  } else {
    for (int j = 0; j < b.width; ++j) out[j] = a->v[j] + (c->v[j] - a->v[j]) * u;
  }
}

void AnimationPlayer::advance(ClipState& s, float dt) {
  // The first step after a start shows the starting pose and makes events at exactly that time
  // due, such as one at 0 in a forward clip. Moving on at once would pass over both.
  if (s.fresh) {
    s.fresh = false;
    s.holdWeight = false;
    s.eventsDue = !s.fadingOut;
    s.evFrom = s.evTo = s.time;
    s.evWrapped = false;
    s.evIncludeFrom = true;
    return;
  }
  if (s.holdWeight)
    s.holdWeight = false;
  else
    s.weight = moveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
  if (s.fadingOut && s.weight <= 0) {
    s.playing = s.fadingOut = false;
    return;
  }
  float move = dt * s.speed;
  // With dt or speed at 0 the time stands still and no events fall due, but the weight has been
  // handled above and sample() still writes the pose.
  if (move == 0) return;
  float prev = s.time;
  s.time += move;
  s.evWrapped = false;
  if (s.loop) {
    if (s.length <= 0) {
      s.time = 0;
    } else if (s.time >= s.length || s.time < 0) {
      // A 2 second loop at 1.9 that moves by 0.3 lands at 0.2. evTo is then below evFrom, and
      // evWrapped tells passed() that the stretch ran over the seam.
      s.evWrapped = true;
      s.time = repeat(s.time, s.length);
    }
  } else if (s.time >= s.length || s.time <= 0) {
    s.time = clamp(s.time, 0.0f, s.length);
    s.ending = true;  // sampled once more at its last pose, then stopped
  }
  s.eventsDue = !s.fadingOut;
  s.evFrom = prev;
  s.evTo = s.time;
  s.evIncludeFrom = false;
}

void AnimationPlayer::sample() {
  // bestWeight starts below any real weight, so the first clip that reaches a binding becomes its
  // best.
  for (AnimBinding& b : bindings_) {
    b.weight = 0;
    b.bestWeight = -1;
    b.acc[0] = b.acc[1] = b.acc[2] = b.acc[3] = 0;
  }
  float v[4];
  for (const ClipState& s : clips_) {
    if (!s.playing || s.weight <= 0) continue;
    for (const AnimTrack& t : s.tracks) {
      AnimBinding& b = bindings_[t.binding];
      if (b.broken) continue;
      v[3] = 1;
      sampleTrack(t, s.time, v);
      bool quat = b.property == Property::LocalRotation || (b.field && b.field->kind == FieldKind::Quat);
      // q and -q are the same rotation but would cancel out in a sum, so the sample is flipped to
      // the side of what has been added so far.
      if (quat && b.weight > 0 && b.acc[0] * v[0] + b.acc[1] * v[1] + b.acc[2] * v[2] + b.acc[3] * v[3] < 0)
        v[0] = -v[0], v[1] = -v[1], v[2] = -v[2], v[3] = -v[3];
      for (int j = 0; j < b.width; ++j) b.acc[j] += s.weight * v[j];
      b.weight += s.weight;
      // Strictly greater, so at equal weights the clip listed first wins. Only stepped bindings
      // use this value.
      if (s.weight > b.bestWeight) {
        b.bestWeight = s.weight;
        for (int j = 0; j < 4; ++j) b.best[j] = v[j];
      }
    }
  }
  for (AnimBinding& b : bindings_) {
    if (b.weight <= 0 || b.broken) continue;
    if (b.stepped) {
      write(b, b.best);
      continue;
    }
    bool quat = b.property == Property::LocalRotation || (b.field && b.field->kind == FieldKind::Quat);
    float out[4] = {0, 0, 0, 1};
    // Dividing by the total weight makes an average: 10 at weight 0.25 and 20 at 0.75 add up to
    // 17.5 over 1.
    for (int j = 0; j < b.width; ++j) out[j] = b.acc[j] / b.weight;
    if (quat) fromQuat(toQuat(out).normalized(), out);
    // The tolerance absorbs rounding in fading weights. Below it the base fills the gap: base 0,
    // clip value 8 and weight 0.25 give 2.
    if (b.weight < 1 - 1e-4f) {
      // Less than a full clip's weight here: the rest stays with the value the fade began from.
      if (quat) {
        fromQuat(slerp(toQuat(b.base).normalized(), toQuat(out), b.weight), out);
      } else {
        for (int j = 0; j < b.width; ++j) out[j] = b.base[j] + (out[j] - b.base[j]) * b.weight;
      }
    }
    write(b, out);
  }
}

// Ended clips are stopped after sample(), so their last pose is written, and before fireEvents(),
// so an event that plays the same clip again is not undone. eventsDue does not depend on playing,
// which lets events at the very end still fire.
void AnimationPlayer::step(float dt) {
  for (ClipState& s : clips_)
    if (s.playing) advance(s, dt);
  sample();
  for (ClipState& s : clips_)
    if (s.ending) {
      s.ending = s.playing = s.fadingOut = false;
      s.weight = s.targetWeight = 0;
    }
  fireEvents();
}

namespace {
// Whether an event at `t` lies in the stretch a clip passed this step, in play direction.
bool passed(const ClipState& s, float t) {
  // The start is left out and the end is included, so an event on the border of two steps fires
  // once: at 1.0 it belongs to the step from 0.9 to 1.0 and not to the one from 1.0 to 1.1.
  float from = s.evFrom, to = s.evTo;
  if (s.evIncludeFrom) return t == from;
  bool forward = s.speed > 0;
  if (!s.evWrapped) return forward ? (t > from && t <= to) : (t < from && t >= to);
  // Over the seam there are two stretches. Forward from 1.9 to 0.2 in a 2 second loop covers 1.9
  // to 2 and 0 to 0.2; backwards they mirror.
  if (forward) return (t > from && t <= s.length) || (t >= 0 && t <= to);
  return (t < from && t >= 0) || (t >= to && t <= s.length);
}
}  // namespace

void AnimationPlayer::fireEvents() {
  uint32_t gen = generation_;
  for (ClipState& s : clips_) {
    if (!s.eventsDue) continue;
    s.eventsDue = false;
    if (s.events.empty()) continue;
    // Backwards play meets the events in reverse order.
    size_t n = s.events.size();
    for (size_t k = 0; k < n; ++k) {
      // On the first step after a start the matching events all share one time, so they keep their
      // written order even in backwards play.
      AnimEvent& e = s.events[s.speed < 0 && !s.evIncludeFrom ? n - 1 - k : k];
      if (!passed(s, e.time)) continue;
      callOperation(e, s);
      // The call may hide or destroy the object or start another clip: stop here if so.
      if (!owner_.alive() || !owner_.gameObject().activeInHierarchy() || generation_ != gen) return;
    }
  }
}

void AnimationPlayer::callOperation(AnimEvent& e, const ClipState& s) {
  GameObject& o = owner_.gameObject();
  bool found = false;
  // Every enabled behaviour that has the operation gets the call. Walking by index and reading the
  // size anew copes with a call that adds components.
  for (size_t i = 0; i < o.components().size(); ++i) {
    auto* b = o.components()[i]->asBehaviour();
    if (!b || !b->alive() || !b->enabled()) continue;
    const TypeInfo* t = b->typeInfo();
    const OpInfo* op = t ? t->op(e.operation) : nullptr;
    if (!op) continue;
    found = true;
    // An exception is logged and goes no further, so the remaining behaviours get their call and
    // step() can finish.
    try {
      if (op->call)
        op->call(b);
      else if (op->sequence)
        b->startSequence(op->sequence(b));
    } catch (const std::exception& ex) {
      logWarning(where(owner_) + ": event \"" + e.operation + "\" of \"" + s.name +
                 "\" failed: " + ex.what());
    } catch (...) {
      logWarning(where(owner_) + ": event \"" + e.operation + "\" of \"" + s.name + "\" failed");
    }
    if (!o.alive()) return;
  }
  // Warned once per event, as a looping clip would otherwise repeat it on every round.
  if (!found && !e.warned) {
    e.warned = true;
    logWarning(where(owner_) + ": no enabled behaviour has the operation \"" + e.operation +
               "\" for clip \"" + s.name + "\"");
  }
}

}  // namespace vetla
