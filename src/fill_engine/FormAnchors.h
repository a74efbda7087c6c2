#pragma once
// Which form holds the record, as the look-ups of the page-access library are told it: where
// several elements fit a row's key (a log-in box in the page's header with the name of the form's
// own field, a button in the header with the name of the form's submit), the one in the form
// that holds the most of the script's confirmed elements is taken (page_locator.js). While the
// script names none of its fields yet (the submit tested first), the fields the lists show stand
// for them, so that the test of a submit presses the one of the form that holds the fields.
#include <QJsonArray>
#include <QStringList>

namespace ffill {

class FFill;
class ScriptGrid;

// The entries of the lists of fields (text fields, selects, check boxes), in list order.
struct ListedFields {
    QStringList text;
    QStringList select;
    QStringList check;
};

// Locators of the script's submit element and of its other confirmed elements keyed by id or
// name (a few of them, in script order), each of its row's kind; when the script names no field
// by id or name, a few of the listed fields keyed by id or name in their place.
QJsonArray formAnchors(const ScriptGrid& grid, const ListedFields& listed);

// The same for the window's script and lists: the anchors every look-up of the element tests and
// of the run is given.
QJsonArray formAnchorsOf(const FFill& w);

} // namespace ffill
