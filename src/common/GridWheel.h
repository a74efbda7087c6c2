#pragma once
// Mouse-wheel handling of the script grid while it has the focus: one wheel notch down
// (exactly -120, no key or mouse button held) also types one Down-arrow key into the focus
// widget, one notch up one Up-arrow key, so the current row follows the wheel. Every wheel
// event, these notches included, then goes on to the view, which scrolls as usual. Any other
// wheel event (Ctrl held, a larger delta in one event) types nothing.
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
