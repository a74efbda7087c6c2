#pragma once
// Mouse-wheel handling of the script grid while it has the focus: one wheel notch down
// (exactly -120, no key or mouse button held) becomes one Down-arrow key typed into the focus
// widget, one notch up one Up-arrow key, and the view does not scroll by itself for these
// notches, so one notch moves exactly one row. Any other wheel event (Ctrl held, a larger
// delta in one event) is left to the view untouched.
class QAbstractItemView;

namespace ffill::GridWheel {

// Starts the handling for the view and its viewport; a second call changes nothing.
void install(QAbstractItemView* view);
// Ends it; harmless when it is not installed.
void remove(QAbstractItemView* view);
bool isInstalled(const QAbstractItemView* view);

// Height of a window caption in pixels, from the style.
int captionHeight();

} // namespace ffill::GridWheel
