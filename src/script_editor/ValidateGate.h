#pragma once
// Runs a box's validation before the focus leaves it, and can keep the focus there.
//
// The validation runs when, while the box has the focus, the user presses a mouse button on
// another widget that would take the focus, or types Tab or Backtab in the box. When it sets
// `cancel`, the press or the key is swallowed: the focus stays in the box and the widget that
// was clicked never sees the click (a button's handler does not run with an invalid value).
// A press on a widget that takes no focus (a label, the box's own spinner) validates nothing.
#include <functional>

class QWidget;

namespace ffill::ValidateGate {

using Validate = std::function<void(bool& cancel)>;

// Guards `box` for as long as it lives.
void attach(QWidget* box, Validate validate);

} // namespace ffill::ValidateGate
