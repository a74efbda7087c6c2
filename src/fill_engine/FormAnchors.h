#pragma once
// Which form a script's elements lie in, as the look-ups of the page-access library are told
// it: where several elements fit a row's key (a log-in box in the page's header with the name
// of the form's own field), the one in the form of the script's submit element is taken, or
// else in the form of another of the script's elements.
#include <QJsonArray>

namespace ffill {

class ScriptGrid;

// Locators of the script's submit element, then of a few of its other elements keyed by id or
// name; the page-access library takes the form of the first that finds an element in a form.
QJsonArray formAnchors(const ScriptGrid& grid);

} // namespace ffill
