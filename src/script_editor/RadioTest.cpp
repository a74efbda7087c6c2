// The radio-group test: checks the member of the group whose value is the text of CmbList.
//
// The group is the set of radio buttons whose id or name is the entry's look-up text (or that
// share it as their binding); only a look-up that finds several is a group (a single radio
// button is not one). An ordinal entry names one radio button alone. The first member whose
// value equals the chosen text exactly gets checked as a person's click checks it.
#include <QComboBox>
#include <QJsonArray>

#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

// Checks the member of the group whose value is `value`; true when one was checked. A look-up
// that finds a single radio button gives no group.
bool checkMemberWithValue(const PageDocument& document, const QString& groupKey, const QString& value)
{
    const QJsonObject group = Locator::ofKind(Locator::byKey(QStringLiteral("INPUT"), groupKey), Locator::kRadioKind);
    const JsResult members = document.call(QStringLiteral("members"), QJsonArray{group});
    if (!members.ok)
        return false;
    const QJsonArray list = members.value.toArray();
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue memberValue = list.at(i).toObject().value(QStringLiteral("value"));
        if (memberValue.isString() && memberValue.toString() == value) {
            return document.call(QStringLiteral("setChecked"),
                                 QJsonArray{Locator::member(group, i), true})
                .ok;
        }
    }
    return false;
}

// The radio button that an ordinal entry names alone is checked when it has `value`.
bool checkButtonWithValue(const PageDocument& document, int ordinal, const QString& value)
{
    const JsResult ticked = document.call(QStringLiteral("tickRadio"),
                                          QJsonArray{Locator::byTag(QStringLiteral("INPUT"), ordinal), value,
                                                     QStringLiteral("match")});
    return ticked.ok && ticked.value.toInt(-1) >= 0;
}

bool checkWithValue(const PageDocument& document, const ElementTestContext& test, const QString& value)
{
    return test.ordinalEntry ? checkButtonWithValue(document, test.ordinal, value)
                             : checkMemberWithValue(document, test.lookupText, value);
}

} // namespace

TestEnd runRadioTest(FFill& w, const ElementTestContext& test)
{
    const QString chosen = w.CmbList->currentText();
    if (!test.external) {
        checkWithValue(w.PageDocument, test, chosen);
        return TestEnd::Completed;
    }
    // Every matching window of a pass gets the value; the search succeeds once one was checked.
    return runInExternalWindows(
        w,
        [&](PageBrowser& window) {
            return checkWithValue(w.PageDocument.inBrowser(&window), test, chosen);
        },
        SearchPolicy::EveryWindow);
}

} // namespace ffill
