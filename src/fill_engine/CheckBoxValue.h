#pragma once
// Whether a check-box row's value ticks its box: one rule for every key (id, name, position)
// and both browsers. A value that says no leaves the box unticked: the words ("否", "不是",
// "无", "错", "未", "no", "false", "off", ...), the letters ("N", "F"), "0", the marks of
// workbooks ("×", "✗", "✘", ...), nothing at all, and a word negated as a person writes it:
// 未, 不, 非, 没 or 无 before it ("未缴", "未缴费", "非党员", "不同意", "尚未缴费"), "no" or "not"
// before it ("not paid"). Every other value ("是", "1", "√", "✓", "Y", "已缴", a label) ticks
// it, and so do the few words that begin with a negation and say yes ("非常满意", "无误").
#include <QString>

namespace ffill {

bool checkBoxValueTicks(const QString& value);

} // namespace ffill
