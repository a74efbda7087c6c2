#pragma once
// Whether a check-box row's value ticks its box: one rule for every key (id, name, position)
// and both browsers. A value that says no ("否", "0", "不是", "no", "false", ... or nothing at
// all) leaves the box unticked; every other value ("是", "1", "√", a label) ticks it.
#include <QString>

namespace ffill {

bool checkBoxValueTicks(const QString& value);

} // namespace ffill
