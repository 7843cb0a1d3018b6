// The look sensitivity: one value shared by every scene, kept under "slideData", and the
// options slider that sets it.
#pragma once

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/reflect.h"

namespace vetla {

// Not a scene object: the value lives as long as the process.
class saveSensitivityData {
 public:
  // Loads from "slideData" on first read; 150 (in memory only) when nothing is stored.
  static float sliderValue();
  // Values of 10 and below are ignored; others are stored truncated and kept as given.
  static void setSliderValue(float v);
  // Back to "not loaded yet", so the next read asks the settings store again.
  static void forget();

 private:
  static float value_;
};

class SensitivitySlider : public Behaviour {
 public:
  float hSliderValue = 0;
  Ref<GUIStyle> style;   // the track
  Ref<GUIStyle> style1;  // the thumb

  void awake() override;
  void update() override;
  void onGUI() override;
  // The slider's rectangle (pixels from the top left) on a screen of w x h pixels.
  static Rect sliderRect(int w, int h);
  static void reflect(Fields<SensitivitySlider>& f);
};

}  // namespace vetla
