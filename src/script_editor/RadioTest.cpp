// The radio-group test: checks the member of the group whose value is the text of CmbList.
//
// The group is the set of INPUT elements whose id or name is the entry's look-up text; only a
// look-up that finds several elements is a group (a single radio button is not one). The first
// member whose value equals the chosen text exactly gets checked as a person's click checks it.
#include <QComboBox>
#include <QJsonArray>

#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

// Checks the member of the group whose value is `value`; true when one was checked.
bool checkMemberWithValue(const PageDocument& document, const QString& groupKey,
                          const QString& value)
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

} // namespace

TestEnd runRadioTest(FFill& w, const ElementTestContext& test)
{
    const QString chosen = w.CmbList->currentText();
    if (!test.external) {
        checkMemberWithValue(w.PageDocument, test.lookupText, chosen);
        return TestEnd::Completed;
    }
    // Every matching window of a pass gets the value; the search succeeds once one was checked.
    return runInExternalWindows(
        w,
        [&](PageBrowser& window) {
            return checkMemberWithValue(w.PageDocument.inBrowser(&window), test.lookupText, chosen);
        },
        SearchPolicy::EveryWindow);
}

} // namespace ffill
