#pragma once
// Whether a check-box row's value ticks its box: one rule for every key (id, name, position)
// and both browsers. A value that says no leaves the box unticked: the words ("否", "不是",
// "无", "错", "未", "no", "false", "off", ...), the letters ("N", "F"), "0", the marks of
// workbooks ("×", "✗", "✘", ...) or nothing at all; every other value ("是", "1", "√", "✓",
// "Y", a label) ticks it.
#include <QString>

namespace ffill {

bool checkBoxValueTicks(const QString& value);

} // namespace ffill
