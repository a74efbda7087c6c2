// The select-list test: the select takes the value of its first option whose text is the text
// of CmbList (exact text), chosen as a person chooses it ("input" and "change" go to the page);
// when none has that text the select stays as it was. The select of an id or name entry is the
// one the run writes for the row that confirming the item adds (RowElements.h); a select the page
// has not is said in a box, and CmdConfirm stays as it was.
//
// Customised sites 2 and 3 have cascading district selects: after the tested select (embedded
// browser, id or name entry) one more select, found by its fixed id, is written and the
// page's change handlers are called, all in one call into the page.
#include <QComboBox>
#include <QJsonArray>
#include <QListWidget>

#include "main_window/FFill.h"
#include "fill_engine/FormAnchors.h"
#include "fill_engine/RowElements.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"
#include "script_editor/SelectCascade.h"

namespace ffill {

namespace {

const QString kSelect = QStringLiteral("SELECT");

struct OptionChoice {
    bool optionsRead = false;  // the select was found and its options could be read
    QString error;             // otherwise, the page's answer
    bool matched = false;
    QString value;             // the matching option's value
};

OptionChoice chooseByText(const PageDocument& document, const QJsonObject& select,
                          const QString& text)
{
    OptionChoice choice;
    const JsResult r =
        document.call(QStringLiteral("chooseOptionByText"), QJsonArray{select, text});
    if (!r.ok) {
        choice.error = r.error;
        return choice;
    }
    choice.optionsRead = true;
    const QJsonObject answer = r.value.toObject();
    choice.matched = answer.value(QStringLiteral("index")).toInt(-1) >= 0;
    choice.value = answer.value(QStringLiteral("value")).toString();
    return choice;
}

// The select of an id or name entry as the run finds the row that confirming it writes
// (RowElements.h): selects alone, in the record's form.
QJsonObject selectOfItem(FFill& w, const ElementTestContext& test, const QString& key)
{
    return keyedControl(test.key, key, Locator::kSelectKind, formAnchorsOf(w));
}

// The position of the chosen text among CmbList's items, -1 when it is none of them (typed).
int chosenPosition(const QComboBox* combo)
{
    const QString text = combo->currentText();
    const int current = combo->currentIndex();
    if (current >= 0 && combo->itemText(current) == text)
        return current;
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

TestEnd runSelectTest(FFill& w, const ElementTestContext& test)
{
    const QString chosen = w.CmbList->currentText();

    if (test.external) {
        OptionChoice choice;
        const TestEnd end = runInExternalWindows(w, [&](PageBrowser& window) {
            const QJsonObject select = test.ordinalEntry ? Locator::byTag(kSelect, test.ordinal)
                                                         : selectOfItem(w, test, test.secondPiece);
            choice = chooseByText(w.PageDocument.inBrowser(&window), select, chosen);
            return true;
        });
        return end == TestEnd::Completed && !choice.optionsRead ? reportTestFailure(test, choice.error) : end;
    }

    if (test.ordinalEntry) {
        const OptionChoice choice = chooseByText(listedDocument(w), Locator::byTag(kSelect, test.ordinal), chosen);
        return choice.optionsRead ? TestEnd::Completed : reportTestFailure(test, choice.error);
    }

    const OptionChoice choice = chooseByText(w.PageDocument, selectOfItem(w, test, test.lookupText), chosen);
    // A select that is not on the page ends the test here, saying so.
    if (!choice.optionsRead)
        return reportTestFailure(test, choice.error);

    CascadeInput input;
    input.site = w.CmbCustm->currentIndex();
    input.listIndex = test.listIndex;
    input.matched = choice.matched;
    input.matchedValue = choice.value;
    input.chosenPosition = chosenPosition(w.CmbList);
    const QJsonArray steps = cascadeSteps(input);
    if (!steps.isEmpty())
        w.PageDocument.call(QStringLiteral("batch"), QJsonArray{steps});
    return TestEnd::Completed;
}

} // namespace ffill
