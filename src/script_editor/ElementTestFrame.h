#pragma once
// The frame shared by the six element tests (a double click on an element list, or CmdTest).
//
// runElementTest(window, kind) does, in this order:
//   1. ActiveList = the kind's list number;
//   2. reads the entry of the list's selected item into an ElementTestContext (no selected item,
//      or an index past the entry array: the test does nothing at all);
//   3. decides the browser mode (external while ChIE is ticked or customised site 5 is chosen);
//   4. runs the kind's own test function (declared in ElementTests.h), which applies its action
//      to the page and answers how the test ends;
//   5. ends the test as that answer says (see TestEnd).
//
// A kind's test function uses the helpers below: the document an embedded look-up works on,
// and the external-window search, which applies an action to the matching windows of the
// external browser.
#include <optional>

#include <QList>
#include <QString>

#include "page_host/PageBrowser.h"
#include "page_host/PageDocument.h"
#include "page_scan/ElementEntries.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindowSearch.h"

namespace ffill {

class FFill;

// What a test reads from its entry, worked out once by the frame.
struct ElementTestContext {
    ElementKind kind = ElementKind::Text;
    int listIndex = -1;    // the selected item, also the index into the entry array
    QString caption;       // the list item's text, as the user sees it
    QString entry;         // the whole entry, with its confirm mark if it has one
    QString key;           // the text before the first "="
    QString secondPiece;   // between the first and the second "=" (external look-ups)
    QString lookupText;    // the embedded look-up text of an id or name entry
    int ordinal = 0;       // the leading digits of the second piece
    bool ordinalEntry = false;  // the key is one of the kind's ordinal keys
    bool external = false;      // external browser mode
};

// How a test ends.
enum class TestEnd {
    // The end step: CmdConfirm enabled; in external mode the main window minimised again.
    Completed,
    // The external search found no window: main window minimised, a beep, CmdConfirm untouched.
    WindowNotFound,
    // The element is on the page but could not be tested (a file field that no click can
    // reach, which the test reported): no end step, and CmdConfirm is disabled, also after
    // CmdTest, so that nothing untested is offered for confirmation.
    Untestable,
    // A call into the page answered that it could not act (no such element, nothing that takes
    // the action); the test said why (reportTestFailure): no end step, CmdConfirm left as it
    // was, also after CmdTest.
    Failed,
};

// Runs the test of one list inside the frame; answers how it ended (no value when no item
// was selected and nothing happened).
std::optional<TestEnd> runElementTest(FFill& w, ElementKind kind);

// The keys that address an element by its position among the tags of its kind: "input" and
// "textarea" for text fields, "input" for check boxes and file fields, "order" for selects,
// "button" and "input" for submit elements, none for radio groups (exact case).
bool isOrdinalKey(ElementKind kind, const QString& key);

// The entry of the list's selected item, read as the frame reads it; nothing when the list has
// no selected item or the index names no entry.
std::optional<ElementTestContext> readTestContext(FFill& w, ElementKind kind);


// The document the lists describe (PageDocument's frame) in PageBrowser: ordinal entries are
// looked up there, so that a test on a framed page reaches the form's frame.
PageDocument listedDocument(const FFill& w);
// The document an embedded test looks the element up in: PageDocument's frame, for ordinal
// entries through PageBrowser.
PageDocument embeddedDocument(const FFill& w, const ElementTestContext& test);

// Leaves the main window minimised (only its state changes while it is hidden).
void minimiseMainWindow(FFill& w);

// Tells the user that the test could not act on its element, in the program's words for the
// page library's `error` (ElementTestFailure.h), and writes it to the trace; answers Failed.
TestEnd reportTestFailure(const ElementTestContext& test, const QString& error);

// ---- External-window search ------------------------------------------------------------

// The limit of the search of the element tests and the list clicks.
constexpr int kExternalSearchMs = 20000;

// Minimises the main window and runs passes over the external browser's windows (see
// ExternalWindowSearch.h) until one counts as found or `limitMs` have passed; true when a
// window was found.
bool searchExternalWindow(FFill& w, const ExternalWindowAction& action,
                          SearchPolicy policy = SearchPolicy::FirstMatch,
                          int limitMs = kExternalSearchMs);
// The same, answered as the test's end: Completed when found, WindowNotFound otherwise.
TestEnd runInExternalWindows(FFill& w, const ExternalWindowAction& action,
                             SearchPolicy policy = SearchPolicy::FirstMatch);

} // namespace ffill
