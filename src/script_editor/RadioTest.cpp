// The radio-group test: checks the member of the group whose value is the text of CmbList.
//
// The group is the set of radio buttons whose id or name is the entry's look-up text (or that
// share it as their binding); an ordinal entry names one radio button alone. The first member
// whose value equals the chosen text exactly (else whose label shows it) gets checked as a
// person's click checks it, as the fill checks it.
#include <QComboBox>
#include <QJsonArray>

#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

QJsonObject radioGroup(const ElementTestContext& test)
{
    if (test.ordinalEntry)
        return Locator::byTag(QStringLiteral("INPUT"), test.ordinal);
    return Locator::ofKind(Locator::byKey(QStringLiteral("INPUT"), test.lookupText), Locator::kRadioKind);
}

// Checks the member of the group that has `value`; true when one was checked.
bool checkMemberWithValue(const PageDocument& document, const QJsonObject& group, const QString& value)
{
    const JsResult ticked = document.call(QStringLiteral("tickRadio"), QJsonArray{group, value, QStringLiteral("match")});
    return ticked.ok && ticked.value.toInt(-1) >= 0;
}

} // namespace

TestEnd runRadioTest(FFill& w, const ElementTestContext& test)
{
    const QString chosen = w.CmbList->currentText();
    if (!test.external) {
        checkMemberWithValue(w.PageDocument, radioGroup(test), chosen);
        return TestEnd::Completed;
    }
    // Every matching window of a pass gets the value; the search succeeds once one was checked.
    return runInExternalWindows(
        w,
        [&](PageBrowser& window) {
            return checkMemberWithValue(w.PageDocument.inBrowser(&window), radioGroup(test), chosen);
        },
        SearchPolicy::EveryWindow);
}

} // namespace ffill
