// The immediate-mode GUI pass: controls read this frame's touches and record what they draw.
#include <algorithm>

#include "engine/ui/ui_service.h"
#include "platform/input.h"

namespace vetla {

namespace {

// The touch a control follows, or the one that begins on it this frame; nullptr if none.
const Touch* follow(UiService& ui, int id, Rect r) {
  if (ui.activeControl == id) {
    // UiService::render() frees a control whose flag is still unset when the next pass begins, so
    // the flag is set before the finger is looked up.
    ui.activeSeen = true;
    for (int i = 0; i < Input::touchCount(); ++i)
      if (Input::touch(i).fingerId == ui.activeFinger) return &Input::touch(i);
    ui.activeControl = 0;  // the finger went away without an end
    return nullptr;
  }
  // While another control holds a finger, no new touch is taken. Among overlapping controls, the
  // one called first therefore gets the touch.
  if (ui.activeControl != 0) return nullptr;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Began && r.contains(ui.toGui(t.position))) {
      ui.activeControl = id;
      ui.activeFinger = t.fingerId;
      ui.activeSeen = true;
      return &t;
    }
  }
  return nullptr;
}

bool ending(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

void drawStyled(UiService& ui, Rect r, const GUIStyle* style, Color fallback) {
  if (style)
    ui.drawImage(r, style->texture, style->color);
  else
    ui.drawImage(r, "", fallback);
}

}  // namespace

namespace GUI {

// A range with lo above hi runs backwards: with lo 10 and hi 0, a quarter of the way along gives
// 7.5. The finger keeps the thumb after it leaves the track, because follow() tests the rectangle
// just at the start.
float horizontalSlider(Rect r, float value, float lo, float hi, const GUIStyle* track,
                       const GUIStyle* thumb) {
  const float mn = std::min(lo, hi), mx = std::max(lo, hi);
  value = std::clamp(value, mn, mx);
  UiService* ui = UiService::current();
  if (!ui) return value;
  // Ids are call counts restarted for each pass, so a held finger stays with its control as long
  // as the controls before it keep their number and order.
  const int id = ui->nextControlId();
  float thumbW = thumb && thumb->fixedWidth > 0 ? thumb->fixedWidth : std::max(r.height, 1.0f);
  // Keeps travel from going negative when the thumb is wider than the track.
  thumbW = std::min(thumbW, r.width);
  const float travel = r.width - thumbW;
  if (const Touch* t = follow(*ui, id, r)) {
    Vec2 p = ui->toGui(t->position);
    // The thumb's centre follows the finger. With r.x 10, width 200 and a thumb of 20, travel is
    // 180 and a touch at 110 gives (110 - 10 - 10) / 180 = 0.5.
    float f = travel > 0 ? std::clamp((p.x - r.x - thumbW * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
    value = lo + f * (hi - lo);
    if (ending(*t)) ui->activeControl = 0;
  }
  // Worked out again from the value, so the thumb moves in the same frame as the finger; equal
  // ends would divide by zero and put it at the left.
  float f = hi != lo ? (value - lo) / (hi - lo) : 0.0f;
  drawStyled(*ui, r, track, {0.3f, 0.3f, 0.3f, 0.8f});
  float thumbH = thumb && thumb->fixedHeight > 0 ? thumb->fixedHeight : r.height;
  Rect k{r.x + f * travel, r.y + (r.height - thumbH) * 0.5f, thumbW, thumbH};
  drawStyled(*ui, k, thumb, {0.9f, 0.9f, 0.9f, 1});
  return value;
}

void drawTexture(Rect r, std::string_view texture, Color tint) {
  if (UiService* ui = UiService::current()) ui->drawImage(r, texture, tint);
}

void box(Rect r, const GUIStyle* style) {
  if (UiService* ui = UiService::current()) drawStyled(*ui, r, style, {0, 0, 0, 0.6f});
}

void label(Rect r, std::string_view text, const GUIStyle* style) {
  UiService* ui = UiService::current();
  if (!ui) return;
  float size = style && style->fontSize > 0 ? style->fontSize : std::min(r.height, 32.0f);
  ui->drawText(r, text, style ? style->textColor : Color{1, 1, 1, 1}, size);
}

bool button(Rect r, std::string_view text, const GUIStyle* style) {
  UiService* ui = UiService::current();
  if (!ui) return false;
  const int id = ui->nextControlId();
  bool pressed = false;
  if (const Touch* t = follow(*ui, id, r)) {
    if (ending(*t)) {
      ui->activeControl = 0;
      // Sliding off before lifting, or a cancelled touch, releases the button without a press.
      pressed = t->phase == TouchPhase::Ended && r.contains(ui->toGui(t->position));
    }
  }
  drawStyled(*ui, r, style, {0.2f, 0.2f, 0.2f, 0.8f});
  label(r, text, style);
  return pressed;
}

}  // namespace GUI

}  // namespace vetla
