#pragma once
// Which form holds the record, as the look-ups of the page-access library are told it: where
// several elements fit a row's key (a log-in box in the page's header with the name of the form's
// own field, a button in the header with the name of the form's submit), the one in the form
// that holds the most of the script's confirmed elements is taken (page_locator.js).
#include <QJsonArray>

namespace ffill {

class ScriptGrid;

// Locators of the script's submit element and of its other confirmed elements keyed by id or
// name (a few of them, in script order), each of its row's kind.
QJsonArray formAnchors(const ScriptGrid& grid);

} // namespace ffill
