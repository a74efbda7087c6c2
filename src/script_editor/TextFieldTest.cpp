// The text-field test: the text of TTest goes into the element's value.
#include <QJsonArray>
#include <QPlainTextEdit>

#include "main_window/FFill.h"
#include "fill_engine/FormAnchors.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
const QString kTextArea = QStringLiteral("TEXTAREA");

// A look-up by key that finds text fields alone, in the script's form where several fit, as
// the run finds them.
QJsonObject textField(FFill& w, const QJsonObject& locator)
{
    return Locator::ofKind(locator, Locator::kTextKind, formAnchors(*w.MS));
}

bool setValue(const PageDocument& document, const QJsonObject& element, const QString& value)
{
    return document.call(QStringLiteral("setValue"), QJsonArray{element, value}).ok;
}

} // namespace

TestEnd runTextFieldTest(FFill& w, const ElementTestContext& test)
{
    // The value as the script will hold it: a TAB never reaches the page or a cell.
    const QString value = scriptCellText(w.TTest->toPlainText());

    if (!test.external) {
        if (test.ordinalEntry) {
            const QString tag = test.key == QLatin1String("textarea") ? kTextArea : kInput;
            setValue(listedDocument(w), Locator::byTag(tag, test.ordinal), value);
        } else {
            // A name that several elements share is a group, which takes no value; then the
            // text areas are tried under the same name.
            if (!setValue(w.PageDocument, textField(w, Locator::byKey(kInput, test.lookupText)), value))
                setValue(w.PageDocument, textField(w, Locator::byKey(kTextArea, test.lookupText)), value);
        }
        return TestEnd::Completed;
    }

    // External windows: an INPUT at the same index first, whatever the key, then a TEXTAREA.
    return runInExternalWindows(w, [&](PageBrowser& window) {
        const PageDocument document = w.PageDocument.inBrowser(&window);
        const auto at = [&](const QString& tag) {
            return test.ordinalEntry ? Locator::byTag(tag, test.ordinal)
                                     : textField(w, Locator::byKey(tag, test.secondPiece));
        };
        if (!setValue(document, at(kInput), value))
            setValue(document, at(kTextArea), value);
        return true;
    });
}

} // namespace ffill
