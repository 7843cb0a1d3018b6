// A hint text that hides itself a few seconds after it is shown. Only the flag that starts the
// run is declared here; the run itself comes with the timed texts.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace vetla {

class TextInactivate : public Behaviour {
 public:
  bool travelDown = false;  // the text is running (set again by whoever shows it once more)

  static void reflect(Fields<TextInactivate>& f);
};

}  // namespace vetla
