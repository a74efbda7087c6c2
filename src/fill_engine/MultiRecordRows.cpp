// The fillers of the multi-record fill, one per kind of script row.
#include "fill_engine/MultiRecordFill.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>

#include "common/ItemTexts.h"
#include "fill_engine/MultiRecordElements.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/ElementEntries.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

using namespace pagefill;
using multirecord::byIdOrName;
using multirecord::keyedElement;

const QString kInput = QStringLiteral("INPUT");
const QString kTextarea = QStringLiteral("TEXTAREA");
const QString kSetValue = QStringLiteral("setValue");
const QString kTickedText = QStringLiteral("是");
// The pauses of a file field: after the setting "File" is written and after the helper started.
constexpr double kFileHandoffSeconds = 0.1;
constexpr double kHelperStartSeconds = 0.2;

// The text field of an entry: the INPUT whose id or name is the entry's value, else such a
// TEXTAREA. An ordinal entry names its field by position: a "textarea" entry the TEXTAREA at
// its ordinal, any other the INPUT at its ordinal, else the TEXTAREA there.
void writeTextField(PageFillRun& run, const PageDocument& document, const QString& entry, const QString& text)
{
    const QString key = entryKey(entry);
    if (key == QLatin1String("textarea")) {
        call(run, document, kSetValue, {Locator::byTag(kTextarea, entryOrdinal(entry)), text});
        return;
    }
    QJsonObject input;
    QJsonObject textarea;
    if (key == QLatin1String("input")) {
        input = Locator::byTag(kInput, entryOrdinal(entry));
        textarea = Locator::byTag(kTextarea, entryOrdinal(entry));
    } else {
        input = Locator::byKey(kInput, entryLookupText(entry));
        textarea = Locator::byKey(kTextarea, entryLookupText(entry));
    }
    firstOf(run, document, {statement(kSetValue, {input, text}), statement(kSetValue, {textarea, text})});
}

} // namespace

RowOutcome MultiRecordFill::FillMultiTextRow(int row)
{
    const std::optional<RecordRange> range = parseRecordRange(w.MS->TextMatrix(row, ColRange));
    if (!range)
        return RowOutcome::Done;
    const std::optional<QString> recordTemplate =
        DetectRecordTemplate(QStringLiteral("文本域"), w.List1, w.TextEntries, w.MS->TextMatrix(row, ColIdent));
    // Without a template no element of this row is known: none is written.
    if (!recordTemplate)
        return RowOutcome::Done;
    const QStringList items = itemTexts(w.List1);
    return forEachRecord(row, *range, true, [&](qint64 record, const QString& cell) {
        const QString name = withRecordEverywhere(*recordTemplate, record);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != name)
                continue;
            const QString entry = w.TextEntries.value(i);
            if (external()) {
                // Every item of that name, each in the window found for it.
                PageBrowser* found = findWindow();
                if (!found)
                    return RowOutcome::WindowLost;
                writeTextField(run(), PageDocument(found), entry, cell);
                continue;
            }
            // The embedded browser fills the first item of that name only.
            writeTextField(run(), w.PageDocument, entry, cell);
            break;
        }
        return RowOutcome::Done;
    });
}

RowOutcome MultiRecordFill::FillMultiFileRow(int row)
{
    const std::optional<RecordRange> range = parseRecordRange(w.MS->TextMatrix(row, ColRange));
    if (!range)
        return RowOutcome::Done;
    const QString baseName = rowBaseName(w.MS->TextMatrix(row, ColIdent));
    const QString keyType = w.MS->TextMatrix(row, ColKeyType);
    const QStringList items = itemTexts(w.List6);
    return forEachRecord(row, *range, false, [&](qint64 record, const QString& cell) {
        const QString name = baseName + QString::number(record);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != name)
                continue;
            // The path goes to the input helper's setting, one helper per file field.
            FileHandoff::write(cell);
            run().pause(kFileHandoffSeconds);
            FileHandoff::startInputHelper(w.DataDir);
            run().pause(kHelperStartSeconds);

            PageDocument top(w.PageBrowser);
            PageDocument listed = w.PageDocument;
            if (external()) {
                PageBrowser* found = findWindow();
                if (!found)
                    return RowOutcome::WindowLost;
                top = listed = PageDocument(found);
            }
            const PageDocument document = byIdOrName(keyType) ? top : listed;
            // The chooser that the click opens gets the file the setting holds; the click
            // returns once it has been answered.
            PageBrowser* browser = document.browser();
            FileHandoff::answerChoosersWith(browser, FileHandoff::read());
            trustedClick(run(), document, keyedElement(keyType, items.at(i), kInput, w.FileEntries.value(i)));
            FileHandoff::answerChoosersWith(browser, QString());

            FileHandoff::write(QString());
            FileHandoff::endInputHelper();
        }
        return RowOutcome::Done;
    });
}

RowOutcome MultiRecordFill::FillMultiRadioRow(int row)
{
    const std::optional<RecordRange> range = parseRecordRange(w.MS->TextMatrix(row, ColRange));
    if (!range)
        return RowOutcome::Done;
    const QString baseName = rowBaseName(w.MS->TextMatrix(row, ColIdent));
    const QStringList items = itemTexts(w.List2);
    return forEachRecord(row, *range, false, [&](qint64 record, const QString& cell) {
        const QString name = baseName + QString::number(record);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != name)
                continue;
            PageDocument document = w.PageDocument;
            if (external()) {
                PageBrowser* found = findWindow();
                if (!found)
                    return RowOutcome::WindowLost;
                document = PageDocument(found);
            }
            // The member whose value is the cell, else the first member (an empty cell too).
            call(run(), document, QStringLiteral("tickRadio"),
                 {Locator::byKey(kInput, items.at(i)), cell, QStringLiteral("matchOrFirst")});
        }
        return RowOutcome::Done;
    });
}

RowOutcome MultiRecordFill::FillMultiCheckRow(int row)
{
    const std::optional<RecordRange> range = parseRecordRange(w.MS->TextMatrix(row, ColRange));
    if (!range)
        return RowOutcome::Done;
    const QString baseName = rowBaseName(w.MS->TextMatrix(row, ColIdent));
    const QString keyType = w.MS->TextMatrix(row, ColKeyType);
    const QStringList items = itemTexts(w.List3);
    return forEachRecord(row, *range, false, [&](qint64 record, const QString& cell) {
        const QString name = baseName + QString::number(record);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != name)
                continue;
            // By id or name in the top document, by ordinal in the listed one.
            PageDocument document = byIdOrName(keyType) ? PageDocument(w.PageBrowser) : w.PageDocument;
            if (external()) {
                PageBrowser* found = findWindow();
                if (!found)
                    return RowOutcome::WindowLost;
                document = PageDocument(found);
            }
            // Only the exact text "是" ticks the box; anything else clears it.
            call(run(), document, QStringLiteral("setChecked"),
                 {keyedElement(keyType, items.at(i), kInput, w.CheckEntries.value(i)), cell == kTickedText});
        }
        return RowOutcome::Done;
    });
}

RowOutcome MultiRecordFill::FillMultiSelectRow(int row)
{
    const std::optional<RecordRange> range = parseRecordRange(w.MS->TextMatrix(row, ColRange));
    if (!range)
        return RowOutcome::Done;
    DetectSelectCounterGroup(row);
    const QString ident = w.MS->TextMatrix(row, ColIdent);
    const QList<DigitGroup> groups = digitGroups(ident);
    const std::optional<int> group = groupIndexOf(w.TAscN->text());
    // A position that names no digit group of the name gives no template: nothing is set.
    if (!group || *group < 0 || *group >= groups.size())
        return RowOutcome::Done;
    const QString recordTemplate = templateAt(ident, groups.at(*group));
    const QString keyType = w.MS->TextMatrix(row, ColKeyType);
    const QStringList items = itemTexts(w.List4);
    return forEachRecord(row, *range, true, [&](qint64 record, const QString& cell) {
        const QString name = withRecordOnce(recordTemplate, record);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != name)
                continue;
            PageDocument document = w.PageDocument;
            if (external()) {
                PageBrowser* found = findWindow();
                if (!found)
                    return RowOutcome::WindowLost;
                document = PageDocument(found);
            }
            // The first option whose text is the cell; no match leaves the select as it was.
            // No change event is raised.
            call(run(), document, QStringLiteral("chooseOptionByText"),
                 {keyedElement(keyType, items.at(i), QStringLiteral("select"), w.SelectEntries.value(i)), cell});
        }
        return RowOutcome::Done;
    });
}

} // namespace ffill
