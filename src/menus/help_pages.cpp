/*
 * Shows one title and text pair at a time in a panel, and hides the screen it was opened from
 * meanwhile. A touch that begins on helpPagesButton calls open(), which goes to the first page;
 * from then on update() polls the three buttons and calls turn() or close(). Both open() and
 * turn() end in showPage(), which alone writes the labels, so page and what is on screen stay in
 * step.
 */
#include "menus/help_pages.h"

#include <algorithm>

#include "platform/input.h"

namespace vetla {

namespace {
// A touch that began on the image this frame (an image hidden or absent takes none).
bool tapped(const Ref<OverlayImage>& ref) {
  OverlayImage* image = ref.get();
  if (!image || !image->gameObject().activeInHierarchy()) return false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase == TouchPhase::Began && image->hitTest(t.position)) return true;
  }
  return false;
}
}  // namespace

void helpPages::start() { showPage(); }

void helpPages::open() {
  for (const Ref<GameObject>& r : openedFrom)
    if (GameObject* from = r.get()) from->setActive(false);
  gameObject().setActive(true);
  page = 0;
  showPage();
}

void helpPages::close() {
  gameObject().setActive(false);
  for (const Ref<GameObject>& r : openedFrom)
    if (GameObject* from = r.get()) from->setActive(true);
}

void helpPages::turn(int by) {
  // Only pages with both a title and a text count: 9 titles and 8 texts give 8 pages.
  const int n = static_cast<int>(std::min(titles.size(), texts.size()));
  if (n == 0) return;
  // In C++ the remainder of a negative number is negative, so n is added before the second
  // remainder: with 8 pages, Previous on page 0 gives (-1 + 8) % 8 = 7.
  page = ((page + by) % n + n) % n;  // Next on the last page comes round to the first
  showPage();
}

void helpPages::showPage() {
  const int n = static_cast<int>(std::min(titles.size(), texts.size()));
  if (n == 0) return;
  // The page field can be set from outside through reflect(), so it is brought into range before
  // it is used as an index.
  page = std::clamp(page, 0, n - 1);
  const auto i = static_cast<size_t>(page);
  if (TextLabel* l = titleLabel.get()) l->text = titles[i];
  if (TextLabel* l = textLabel.get()) l->text = texts[i];
  if (TextLabel* l = counterLabel.get()) l->text = std::to_string(page + 1) + " / " + std::to_string(n);
}

void helpPages::update() {
  // Closing ends the frame's work, so a second finger on Next cannot turn a page that has just
  // been hidden.
  if (tapped(closeButton)) return close();
  if (tapped(previousButton)) turn(-1);
  if (tapped(nextButton)) turn(1);
}

void helpPages::reflect(Fields<helpPages>& f) {
  f.field("titles", &helpPages::titles);
  f.field("texts", &helpPages::texts);
  f.field("page", &helpPages::page);
  f.field("titleLabel", &helpPages::titleLabel);
  f.field("textLabel", &helpPages::textLabel);
  f.field("counterLabel", &helpPages::counterLabel);
  f.field("previousButton", &helpPages::previousButton);
  f.field("nextButton", &helpPages::nextButton);
  f.field("closeButton", &helpPages::closeButton);
  f.field("openedFrom", &helpPages::openedFrom);
  f.op("open", &helpPages::open);
  f.op("close", &helpPages::close);
}

void helpPagesButton::update() {
  OverlayImage* image = gameObject().getComponent<OverlayImage>();
  if (!image) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::touch(i);
    if (t.phase != TouchPhase::Began || !image->hitTest(t.position)) continue;
    if (GameObject* o = pages.get())
      if (auto* p = o->getComponent<helpPages>()) p->open();
    // One open per frame is enough, however many fingers land on the button.
    return;
  }
}

void helpPagesButton::reflect(Fields<helpPagesButton>& f) { f.field("pages", &helpPagesButton::pages); }

VETLA_REGISTER(helpPages);
VETLA_REGISTER(helpPagesButton);

}  // namespace vetla
