// Overlay images, interface images, labels and the drop-down: placement, hit tests, events.
#include <exception>

#include "engine/ui/ui_service.h"
#include "platform/app.h"
#include "platform/log.h"

namespace vetla {

namespace {
// Turns a negative size into the same area with a positive one: x 100 and width -40 become x 60
// and width 40. The edge has to move before the sign flips.
Rect normalised(Rect r) {
  if (r.width < 0) r.x += r.width, r.width = -r.width;
  if (r.height < 0) r.y += r.height, r.height = -r.height;
  return r;
}
}  // namespace

// ---- overlay images ----

Rect OverlayImage::screenRect() const {
  // Position and scale are fractions of the screen, the insets are pixels. At width 800, position
  // 0.5 and scale 0.25 give x 400 - 100 = 300 and width 200. The inset size is added after
  // centring, so it moves the far edges and leaves x and y alone.
  const float W = static_cast<float>(App::screenWidth()), H = static_cast<float>(App::screenHeight());
  const Vec3 p = transform().position(), s = transform().lossyScale();
  return normalised({p.x * W - s.x * W * 0.5f + pixelInsetPosition.x,
                     p.y * H - s.y * H * 0.5f + pixelInsetPosition.y, s.x * W + pixelInsetSize.x,
                     s.y * H + pixelInsetSize.y});
}

bool OverlayImage::shown() const { return imageEnabled && gameObject().activeInHierarchy(); }

bool OverlayImage::hitTest(Vec2 screenPoint) const { return shown() && screenRect().contains(screenPoint); }

void OverlayImage::onCreated() {
  // The service keeps a plain pointer, which onDestroyed() has to take out again. add() does not
  // look for duplicates and remove() erases one entry, so the two calls must stay paired.
  if (UiService* ui = UiService::current()) UiService::add(ui->overlays, this);
}

void OverlayImage::onDestroyed() {
  if (UiService* ui = UiService::current()) UiService::remove(ui->overlays, this);
}

// ---- interface elements ----

Rect ScreenPlace::rect(Vec2 center, Vec2 size) {
  const float W = static_cast<float>(App::screenWidth()), H = static_cast<float>(App::screenHeight());
  return normalised({(center.x - size.x * 0.5f) * W, (center.y - size.y * 0.5f) * H, size.x * W, size.y * H});
}

bool UIImage::shown() const { return imageEnabled && gameObject().activeInHierarchy(); }
bool UIImage::hitTest(Vec2 p) const { return shown() && screenRect().contains(p); }
void UIImage::onCreated() {
  if (UiService* ui = UiService::current()) UiService::add(ui->images, this);
}
void UIImage::onDestroyed() {
  if (UiService* ui = UiService::current()) UiService::remove(ui->images, this);
}

bool TextLabel::shown() const { return labelEnabled && gameObject().activeInHierarchy(); }
void TextLabel::onCreated() {
  if (UiService* ui = UiService::current()) UiService::add(ui->labels, this);
}
void TextLabel::onDestroyed() {
  if (UiService* ui = UiService::current()) UiService::remove(ui->labels, this);
}

// ---- drop-down ----

bool Dropdown::shown() const { return gameObject().activeInHierarchy(); }

Rect Dropdown::entryRect(int i) const {
  Rect box = screenRect();
  const float n = static_cast<float>(options.size());
  // The list opens downwards if all of it fits above the screen's bottom edge, otherwise upwards.
  // With box.y 100 and height 30, three entries end at 10 and go below, at 70, 40 and 10; a fourth
  // would reach -20, so four go above, from 130 up.
  const bool below = box.y - n * box.height >= 0;
  Rect r = box;
  r.y = below ? box.y - (i + 1) * box.height : box.y + (i + 1) * box.height;
  return r;
}

int Dropdown::addListener(std::function<void(int)> listener) {
  // The id stored with the listener is the one returned; the counter then moves on, so removing a
  // listener does not free its id for a later one.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Dropdown::removeListener(int id) {
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i].first == id) {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Returns true when the tap is used up, which stops UiService::readInput() from offering it to the
// drop-downs created earlier.
bool Dropdown::handleTap(Vec2 p) {
  if (!shown()) {
    open_ = false;
    return false;
  }
  if (!open_) {
    if (!screenRect().contains(p)) return false;
    open_ = true;
    return true;
  }
  // Any tap closes an open list, and it is closed before the listeners run. Picking the entry
  // already chosen takes the tap but reports no change.
  open_ = false;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    if (!entryRect(i).contains(p)) continue;
    if (i != value_) {
      value_ = i;
      fireChanged();
    }
    return true;
  }
  return screenRect().contains(p);  // a tap on the box closes the list; elsewhere it passes on
}

void Dropdown::fireChanged() {
  // Runs over a copy, so a listener may add or remove listeners meanwhile. One removed during the
  // round is still called in it, and one added waits for the next change.
  auto listeners = listeners_;
  for (auto& [id, f] : listeners) f(value_);
  if (onValueChanged.empty()) return;
  // Without a target, the operation is looked up on the drop-down's own object. An inactive object
  // gets no call and no warning, though the listeners have already run.
  GameObject* to = target ? target.get() : &gameObject();
  if (!to || !to->activeInHierarchy()) return;
  bool found = false;
  std::vector<Component*> comps = to->components();
  for (Component* c : comps) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !b->enabled() || !c->typeInfo()) continue;
    const OpInfo* op = c->typeInfo()->op(onValueChanged);
    if (!op) continue;
    // Set before the call, so an operation that throws logs its own failure and not the "no
    // enabled behaviour" warning as well. The loop goes on, so every enabled behaviour with this
    // operation gets its turn.
    found = true;
    try {
      if (op->call)
        op->call(c);
      else if (op->sequence)
        b->startSequence(op->sequence(c));
    } catch (const std::exception& e) {
      logWarning("drop-down \"" + gameObject().name() + "\": " + onValueChanged + " failed: " + e.what());
    }
  }
  if (!found)
    logWarning("drop-down \"" + gameObject().name() + "\": no enabled behaviour has " + onValueChanged);
}

void Dropdown::onCreated() {
  if (UiService* ui = UiService::current()) UiService::add(ui->dropdowns, this);
}
void Dropdown::onDestroyed() {
  open_ = false;
  if (UiService* ui = UiService::current()) UiService::remove(ui->dropdowns, this);
}

VETLA_REGISTER(GUIStyle);
VETLA_REGISTER(UIImage);
VETLA_REGISTER(TextLabel);
VETLA_REGISTER(Dropdown);

}  // namespace vetla
