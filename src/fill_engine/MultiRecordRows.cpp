// The fillers of the multi-record fill, one per kind of script row.
#include "fill_engine/MultiRecordFill.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>

#include "fill_engine/MultiRecordElements.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_host/UnreachableFileField.h"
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
    const std::optional<RecordRange> range = rangeOf(row);
    if (!range)
        return RowOutcome::Done;
    const std::optional<QString> recordTemplate =
        DetectRecordTemplate(QStringLiteral("文本域"), w.List1, w.TextEntries, w.MS->TextMatrix(row, ColIdent));
    // Without a template no element of this row is known: none is written.
    if (!recordTemplate)
        return RowOutcome::Done;
    return forEachRecordItem(
        row, *range, w.List1, true, [&](qint64 record) { return withRecordEverywhere(*recordTemplate, record); },
        [&](int i, const QString& itemText, const QString& cell) {
            // The embedded browser fills the first item of the record's name only, the external
            // browser every one, each in the window found for it.
            const bool everyItem = external();
            const std::optional<PageDocument> document = documentFor(w.PageDocument);
            if (!document)
                return ItemStep::WindowLost;
            writeTextField(run(), *document, w.TextEntries.value(i), cell);
            return everyItem ? ItemStep::Next : ItemStep::Stop;
        });
}

RowOutcome MultiRecordFill::FillMultiFileRow(int row)
{
    const std::optional<RecordRange> range = rangeOf(row);
    if (!range)
        return RowOutcome::Done;
    const QString baseName = rowBaseName(w.MS->TextMatrix(row, ColIdent));
    const QString keyType = w.MS->TextMatrix(row, ColKeyType);
    return forEachRecordItem(
        row, *range, w.List6, false, [&](qint64 record) { return baseName + QString::number(record); },
        [&](int i, const QString& itemText, const QString& cell) {
            // The path goes to the input helper's setting, one helper per file field.
            FileHandoff::write(cell);
            run().pause(kFileHandoffSeconds);
            FileHandoff::startInputHelper(w.UserDir);
            run().pause(kHelperStartSeconds);

            // By id or name through PageBrowser, by ordinal in the listed document (both in its frame).
            const std::optional<PageDocument> document =
                documentFor(byIdOrName(keyType) ? w.PageDocument.inBrowser(w.PageBrowser) : w.PageDocument);
            if (!document)
                return ItemStep::WindowLost;
            // The chooser that the click opens gets the file the setting holds; the click
            // returns once it has been answered. A field that no click can reach gets no file,
            // and the user is told.
            PageBrowser* browser = document->browser();
            FileHandoff::answerChoosersWith(browser, FileHandoff::read());
            const ClickOutcome clicked
                = trustedClick(run(), *document, keyedElement(keyType, itemText, kInput, w.FileEntries.value(i)));
            FileHandoff::stopAnsweringChoosers(browser);
            if (clicked == ClickOutcome::NotReachable)
                reportUnreachableFileField();

            FileHandoff::write(QString());
            FileHandoff::endInputHelper(w.UserDir);
            return ItemStep::Next;
        });
}

RowOutcome MultiRecordFill::FillMultiRadioRow(int row)
{
    const std::optional<RecordRange> range = rangeOf(row);
    if (!range)
        return RowOutcome::Done;
    const QString baseName = rowBaseName(w.MS->TextMatrix(row, ColIdent));
    return forEachRecordItem(
        row, *range, w.List2, false, [&](qint64 record) { return baseName + QString::number(record); },
        [&](int i, const QString& itemText, const QString& cell) {
            const std::optional<PageDocument> document = documentFor(w.PageDocument);
            if (!document)
                return ItemStep::WindowLost;
            // The member whose value is the cell, else the first member (an empty cell too).
            call(run(), *document, QStringLiteral("tickRadio"),
                 {Locator::byKey(kInput, itemText), cell, QStringLiteral("matchOrFirst")});
            return ItemStep::Next;
        });
}

RowOutcome MultiRecordFill::FillMultiCheckRow(int row)
{
    const std::optional<RecordRange> range = rangeOf(row);
    if (!range)
        return RowOutcome::Done;
    const QString baseName = rowBaseName(w.MS->TextMatrix(row, ColIdent));
    const QString keyType = w.MS->TextMatrix(row, ColKeyType);
    return forEachRecordItem(
        row, *range, w.List3, false, [&](qint64 record) { return baseName + QString::number(record); },
        [&](int i, const QString& itemText, const QString& cell) {
            // By id or name through PageBrowser, by ordinal in the listed document (both in its frame).
            const std::optional<PageDocument> document =
                documentFor(byIdOrName(keyType) ? w.PageDocument.inBrowser(w.PageBrowser) : w.PageDocument);
            if (!document)
                return ItemStep::WindowLost;
            // Only the exact text "是" ticks the box; anything else clears it.
            call(run(), *document, QStringLiteral("setChecked"),
                 {keyedElement(keyType, itemText, kInput, w.CheckEntries.value(i)),
                  cell == kTickedText});
            return ItemStep::Next;
        });
}

RowOutcome MultiRecordFill::FillMultiSelectRow(int row)
{
    const std::optional<RecordRange> range = rangeOf(row);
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
    return forEachRecordItem(
        row, *range, w.List4, true, [&](qint64 record) { return withRecordOnce(recordTemplate, record); },
        [&](int i, const QString& itemText, const QString& cell) {
            const std::optional<PageDocument> document = documentFor(w.PageDocument);
            if (!document)
                return ItemStep::WindowLost;
            // The first option whose text is the cell, chosen as a person chooses it; no match
            // leaves the select as it was.
            call(run(), *document, QStringLiteral("chooseOptionByText"),
                 {keyedElement(keyType, itemText, QStringLiteral("select"), w.SelectEntries.value(i)),
                  cell});
            return ItemStep::Next;
        });
}

} // namespace ffill
