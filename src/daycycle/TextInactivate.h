// Hint texts that hide themselves three seconds after each showing, and two small texts of the
// same family: one removed after three seconds, one faded out after two.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace vetla {

class TextInactivate : public Behaviour {
 public:
  bool travelDown = false;  // the text is running (set again by whoever shows it once more)
  float timer = 3;

  // The local height the text starts each run at.
  virtual float startHeight() const { return 14.15f; }
  void start() override;
  void update() override;
  static void reflect(Fields<TextInactivate>& f);

 protected:
  void setHeight(float y);
};

// The same with its own start height.
class TextInactive2 : public TextInactivate {
 public:
  float startHeight() const override { return 14.27f; }
  static void reflect(Fields<TextInactive2>& f);
};

// Three seconds after it starts its object is destroyed.
class DestroyText : public Behaviour {
 public:
  void start() override;
  static void reflect(Fields<DestroyText>&) {}

 private:
  Sequence destroyLater();
};

// Two seconds after it starts the text fades from 1 to 0 (an image's alpha or a label's colour).
class fadeText1 : public Behaviour {
 public:
  Ref<GameObject> text;
  float fadeTextSpeed = 1;
  void start() override;
  static void reflect(Fields<fadeText1>& f);

 private:
  Sequence fadeOut();
};

}  // namespace vetla
