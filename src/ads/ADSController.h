// The one long-lived advertising controller. Only the calls the day start makes are declared
// here; loading, showing and the SDK events come with the advertising work.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class ADSController : public Behaviour {
 public:
  bool interstitialAvailable = false;
  bool interstitialAutoShow = false;

  // The controller in the loaded scenes, or a new object "AdsController" carrying one.
  static ADSController* Instance();

  virtual void ShowInterstitial();
  virtual void RequestInterstitial(bool autoShow);
  virtual void HideBanner();

  static void reflect(Fields<ADSController>& f);
};

}  // namespace vetla
