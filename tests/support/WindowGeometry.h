#pragma once
// The main window's geometry once the window system and the layouts have followed a change:
// a resize reaches the window in steps (the window system answers later, a control strip that
// starts to scroll grows by its scroll bar, the window then grows to its new least size), so
// a test waits for these conditions before it looks at the geometry:
//
//   w.resize(size);
//   ASSERT_TRUE(waitUntil([&] { return layoutSettled(w, size); }, kGeometryWaitMs));
#include <QSize>

namespace ffill {
class FFill;
}

namespace ffill::test {

// How long the window system and the layouts are given to follow a change.
constexpr int kGeometryWaitMs = 5000;

// The window has the size asked for (or its controls' least size where that is larger) and its
// layout reaches from the window's top to the status bar, the browser included.
bool layoutSettled(FFill& w, const QSize& asked);
// The window is docked as the external mode's strip: not maximised, the embedded browser
// hidden, as high as the strip's height or its controls' least height (the larger), its bottom
// edge the strip's gap above the screen's bottom.
bool dockedAsStrip(FFill& w);

} // namespace ffill::test
