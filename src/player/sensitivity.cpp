/*
 * Keeps one look sensitivity in memory, backed by the settings store, and draws the slider that
 * edits it. The slider's value flows from onGUI() to update(), which hands it to setSliderValue();
 * sliderValue() then serves it to lookController.
 */
#include "player/sensitivity.h"

#include <cfloat>
#include <cmath>

#include "platform/app.h"
#include "platform/settings.h"

namespace vetla {

float saveSensitivityData::value_ = 0;

float saveSensitivityData::sliderValue() {
  if (std::fabs(value_) < FLT_MIN) {
    value_ = static_cast<float>(Settings::getInt(keys::slideData));
    if (std::fabs(value_) < FLT_MIN) value_ = 150;
  }
  return value_;
}

void saveSensitivityData::setSliderValue(float v) {
  // Written as a negated test so that NaN is refused too. A value of 200.7 is stored as 200 but
  // stays 200.7 in memory until forget() or a restart.
  if (!(v > 10)) return;
  Settings::setInt(keys::slideData, static_cast<int>(v));
  value_ = v;
}

void saveSensitivityData::forget() { value_ = 0; }

void SensitivitySlider::awake() {
  int stored = Settings::getInt(keys::slideData);
  // Unlike in sliderValue(), the default is also written to the store.
  if (stored == 0) {
    Settings::setInt(keys::slideData, 150);
    hSliderValue = 150;
  } else {
    hSliderValue = static_cast<float>(stored);
  }
}

void SensitivitySlider::update() {
  // At the slider's minimum of 10 nothing is saved and the previous value stays.
  if (hSliderValue > 10) saveSensitivityData::setSliderValue(hSliderValue);
}

// On 1920 x 1080 the halves 960 and 540 give x 662.4, y 540, width about 583 and height about
// 55.3.
Rect SensitivitySlider::sliderRect(int w, int h) {
  const float w2 = static_cast<float>(w / 2), h2 = static_cast<float>(h / 2);
  return {0.69f * w2, h2, 0.60732985f * w2, 0.10240964f * h2};
}

void SensitivitySlider::onGUI() {
  const int w2 = App::screenWidth() / 2;
  // Sized before drawing, so the first frame's thumb is as wide as the later ones.
  if (GUIStyle* thumb = style1.get()) thumb->fixedWidth = 0.06f * static_cast<float>(w2);
  hSliderValue = GUI::horizontalSlider(sliderRect(App::screenWidth(), App::screenHeight()), hSliderValue, 10,
                                       600, style.get(), style1.get());
}

void SensitivitySlider::reflect(Fields<SensitivitySlider>& f) {
  f.field("hSliderValue", &SensitivitySlider::hSliderValue);
  f.field("style", &SensitivitySlider::style);
  f.field("style1", &SensitivitySlider::style1);
}

VETLA_REGISTER(SensitivitySlider);

}  // namespace vetla
