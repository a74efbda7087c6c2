// The text-field test: the text of TTest goes into the element's value, the field the fill
// writes for the row that confirming the item adds (RowElements.h). A field the page has not, or
// that takes no text, is said in a box, and CmdConfirm stays as it was.
#include <QJsonArray>
#include <QPlainTextEdit>

#include "main_window/FFill.h"
#include "fill_engine/FormAnchors.h"
#include "fill_engine/RowElements.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

// Writes the value into the first of the look-ups that takes it; the answer of the look-up that
// took it, else the most telling refusal (one that found an element, before "no element").
JsResult setValue(const PageDocument& document, const QList<QJsonObject>& fields, const QString& value)
{
    JsResult refused;
    refused.error = QStringLiteral("no element");
    for (const QJsonObject& field : fields) {
        const JsResult r = document.call(QStringLiteral("setValue"), QJsonArray{field, value});
        if (r.ok)
            return r;
        if (refused.error == QLatin1String("no element"))
            refused.error = r.error;
    }
    return refused;
}

// The look-ups of the tested field, as the run finds the row that confirming it writes
// (RowElements.h).
QList<QJsonObject> fieldsOf(FFill& w, const ElementTestContext& test)
{
    if (test.ordinalEntry)
        return ordinalTextField(test.key, test.ordinal);
    return keyedTextField(test.key, test.secondPiece, formAnchorsOf(w), test.external);
}

} // namespace

TestEnd runTextFieldTest(FFill& w, const ElementTestContext& test)
{
    // The value as the script will hold it: a TAB never reaches the page or a cell.
    const QString value = scriptCellText(w.TTest->toPlainText());
    const QList<QJsonObject> fields = fieldsOf(w, test);

    JsResult written;
    if (!test.external) {
        written = setValue(test.ordinalEntry ? listedDocument(w) : w.PageDocument, fields, value);
        return written.ok ? TestEnd::Completed : reportTestFailure(test, written.error);
    }
    const TestEnd end = runInExternalWindows(w, [&](PageBrowser& window) {
        written = setValue(w.PageDocument.inBrowser(&window), fields, value);
        return true;
    });
    return end == TestEnd::Completed && !written.ok ? reportTestFailure(test, written.error) : end;
}

} // namespace ffill
