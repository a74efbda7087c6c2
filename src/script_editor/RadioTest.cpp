// The radio-group test: checks the member of the group whose value is the text of CmbList.
//
// The group is the set of radio buttons whose id or name is the entry's look-up text (or that
// share it as their binding), in the record's form, as the run finds the row that confirming the
// item writes (RowElements.h); a single radio button is a group of one. An ordinal entry names
// its radio button (with the buttons of no name marked as its group). The first member whose
// value (else whose label's text) is the chosen text gets checked as a person's click checks it,
// as the fill ticks it. A group the page has not is said in a box, and CmdConfirm stays as it
// was.
#include <QComboBox>
#include <QJsonArray>

#include "fill_engine/FormAnchors.h"
#include "fill_engine/RowElements.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

// Checks the member of the group whose value (else whose label's text) is `value`, as the fill
// ticks it: the group is the row's of the run (RowElements.h), an ordinal entry's radio button
// stands for the buttons of its group or for itself. The answer: the member checked, -1 when none
// has the value; not ok when the group is not on the page.
JsResult checkWithValue(FFill& w, const PageDocument& document, const ElementTestContext& test, const QString& value)
{
    const QJsonObject group = test.ordinalEntry ? Locator::byTag(QStringLiteral("INPUT"), test.ordinal)
                                                : radioGroup(test.lookupText, formAnchorsOf(w));
    return document.call(QStringLiteral("tickRadio"), QJsonArray{group, value, QStringLiteral("match")});
}

// Whether a member was checked.
bool checked(const JsResult& r)
{
    return r.ok && r.value.toInt(-1) >= 0;
}

} // namespace

TestEnd runRadioTest(FFill& w, const ElementTestContext& test)
{
    const QString chosen = w.CmbList->currentText();
    if (!test.external) {
        const JsResult r = checkWithValue(w, w.PageDocument, test, chosen);
        return r.ok ? TestEnd::Completed : reportTestFailure(test, r.error);
    }
    // Every matching window of a pass gets the value; the search succeeds once one was checked,
    // or once one answered that it could not act.
    JsResult refused;
    refused.ok = true;
    const TestEnd end = runInExternalWindows(
        w,
        [&](PageBrowser& window) {
            const JsResult r = checkWithValue(w, w.PageDocument.inBrowser(&window), test, chosen);
            if (!r.ok)
                refused = r;
            return !r.ok || checked(r);
        },
        SearchPolicy::EveryWindow);
    return end == TestEnd::Completed && !refused.ok ? reportTestFailure(test, refused.error) : end;
}

} // namespace ffill
