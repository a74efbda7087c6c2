// Selecting an item of an element list: the list becomes the active list, the series detection
// looks around the item, a text field's current value goes into TTest, and a radio group's
// values or a select list's option texts go into CmbList, where the option index remembered at
// the last mouse-down on that list is chosen again. Choosing another option re-tests at once;
// a middle-button click on a list confirms the selected element.
#include <limits>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/ElementEntries.h"
#include "page_scan/PageScan.h"
#include "script_editor/ElementTestFrame.h"
#include "script_editor/ScriptEditor.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
const QString kTextArea = QStringLiteral("TEXTAREA");
const QString kSelect = QStringLiteral("SELECT");

// The entry of the list's selected item; nothing when no item is selected or the index names
// no entry.
std::optional<QString> selectedEntry(const QListWidget* list, const QStringList& entries)
{
    const int index = list->currentRow();
    if (index < 0 || index >= list->count() || index >= entries.size())
        return std::nullopt;
    return entries[index];
}

// A number read from the leading decimal digits of a text (0 when there are none); a run
// beyond the int range reads as the largest int.
int leadingDigits(const QString& text)
{
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        number = qMin<qint64>(number * 10 + (c.unicode() - '0'), std::numeric_limits<int>::max());
    }
    return int(number);
}

std::optional<QString> readValue(const PageDocument& document, const QJsonObject& element)
{
    const JsResult result = document.call(QStringLiteral("getValue"), QJsonArray{element});
    if (!result.ok || !result.value.isString())
        return std::nullopt;
    return result.value.toString();
}

// The value of an INPUT element, else of a TEXTAREA element.
std::optional<QString> readInputOrTextArea(const PageDocument& document, const QJsonObject& input,
                                           const QJsonObject& textArea)
{
    if (std::optional<QString> value = readValue(document, input))
        return value;
    return readValue(document, textArea);
}

// The values of a group's members in document order; nothing when the look-up gives no group
// (no element, or a single one).
std::optional<QStringList> groupValues(const PageDocument& document, const QJsonObject& group)
{
    const JsResult result = document.call(QStringLiteral("members"), QJsonArray{group});
    if (!result.ok)
        return std::nullopt;
    QStringList values;
    for (const QJsonValue& member : result.value.toArray()) {
        const QJsonValue value = member.toObject().value(QStringLiteral("value"));
        if (value.isString())
            values << value.toString();
    }
    return values;
}

// The values of a radio entry's buttons: its group's (the buttons of that name, or of that
// binding), or those of the group marked around the button an ordinal entry names, else the
// value of that button alone; nothing when the look-up gives no group and no such button.
std::optional<QStringList> radioValues(const PageDocument& document, const QString& entry)
{
    if (entryKey(entry) == QLatin1String("input")) {
        const QJsonObject button = Locator::byTag(kInput, entryOrdinal(entry));
        if (std::optional<QStringList> values = groupValues(document, button))
            return values;
        const std::optional<QString> value = readValue(document, button);
        return value ? std::optional<QStringList>(QStringList{*value}) : std::nullopt;
    }
    return groupValues(document, Locator::ofKind(Locator::byKey(kInput, entryLookupText(entry)), Locator::kRadioKind));
}

// The option texts of a select; nothing when the look-up gives no select.
std::optional<QStringList> optionTexts(const PageDocument& document, const QJsonObject& select)
{
    const JsResult result = document.call(QStringLiteral("getOptions"), QJsonArray{select});
    if (!result.ok)
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& option : result.value.toArray())
        texts << option.toObject().value(QStringLiteral("text")).toString();
    return texts;
}

// The option texts of an entry's select: by id or name; else the select at the position the
// look-up text's digits give (an entry of a select without id or name holds its ordinal).
std::optional<QStringList> selectOptionTexts(const PageDocument& document, const QString& lookupText)
{
    if (std::optional<QStringList> texts = optionTexts(document, Locator::byKey(kSelect, lookupText)))
        return texts;
    return optionTexts(document, Locator::byTag(kSelect, leadingDigits(lookupText)));
}

void emptyOptions(QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->setEditText(QString());
}

// Adds options without choosing one: the combo's text stays as it was.
void addOptions(QComboBox* combo, const QStringList& texts)
{
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    const int index = combo->currentIndex();
    combo->addItems(texts);
    combo->setCurrentIndex(index);
    combo->setEditText(text);
}

} // namespace

void PageScan::List1_Click()
{
    w.ActiveList = 1;
    const std::optional<QString> entry = selectedEntry(w.List1, w.TextEntries);
    if (!entry)
        return;
    const QString key = entryKey(*entry);
    const QString secondPiece = entrySecondPiece(*entry);
    const QString lookupText = entryLookupText(*entry);
    const int ordinal = entryOrdinal(*entry);
    const bool ordinalEntry = key == QLatin1String("input") || key == QLatin1String("textarea");

    DetectRecordSeries(w.List1, w.TextEntriesJoined);
    const bool seriesTicked = w.ChMul->isChecked();
    const bool seriesOpen = w.ChMul->isEnabled();

    const bool external = isExternalMode(w);
    if (!external) {
        std::optional<QString> value;
        if (ordinalEntry) {
            // Ordinals count the tags of the whole page text: the top document.
            const QString tag = key == QLatin1String("textarea") ? kTextArea : kInput;
            value = readValue(w.PageDocument.inBrowser(w.PageBrowser), Locator::byTag(tag, ordinal));
        } else {
            value = readInputOrTextArea(w.PageDocument, Locator::byKey(kInput, lookupText),
                                        Locator::byKey(kTextArea, lookupText));
        }
        if (value)
            Dispatcher::setText(w.TTest, *value);
    } else {
        const bool found = searchExternalWindow(w, [&](PageBrowser& window) {
            const PageDocument document = w.PageDocument.inBrowser(&window);
            if (!ordinalEntry)
                w.ExternalIE = &window;
            const QJsonObject input = ordinalEntry ? Locator::byTag(kInput, ordinal)
                                                   : Locator::byKey(kInput, secondPiece);
            if (const std::optional<QString> value =
                    readInputOrTextArea(document, input, Locator::byKey(kTextArea, secondPiece)))
                Dispatcher::setText(w.TTest, *value);
            return true;
        });
        if (!found) {
            Messages::beep();
            minimiseMainWindow(w);
            return;
        }
    }

    w.TTest->setEnabled(true);
    w.ChAll->setEnabled(true);
    Dispatcher::setChecked(w.ChAll, false);
    if (external)
        minimiseMainWindow(w);
    // Whatever ran meanwhile, ChMul ends as the series detection left it.
    w.ChMul->setEnabled(seriesOpen);
    Dispatcher::setChecked(w.ChMul, seriesTicked);
}

void PageScan::List2_Click()
{
    w.ActiveList = 2;
    const std::optional<QString> entry = selectedEntry(w.List2, w.RadioEntries);
    if (!entry)
        return;
    w.CmbList->setEnabled(true);
    emptyOptions(w.CmbList);

    DetectRecordSeries(w.List2, w.RadioEntriesJoined);

    if (isExternalMode(w)) {
        const QString named = entryKey(*entry) + QLatin1Char('=') + entrySecondPiece(*entry);
        const bool found = searchExternalWindow(w, [&](PageBrowser& window) {
            if (const std::optional<QStringList> values = radioValues(w.PageDocument.inBrowser(&window), named))
                addOptions(w.CmbList, *values);
            return true;
        });
        if (!found) {
            Messages::beep();
            minimiseMainWindow(w);
            return;
        }
        minimiseMainWindow(w);
    } else {
        // A name that no element or only one element carries gives no group: no options.
        const std::optional<QStringList> values = radioValues(w.PageDocument, *entry);
        if (!values)
            return;
        addOptions(w.CmbList, *values);
    }

    // An index past the last option chooses nothing.
    Dispatcher::setListIndex(w.CmbList, w.RadioOptionMemo < 0 ? 0 : w.RadioOptionMemo);
    w.CmdConfirm->setEnabled(false);
    CmbList_Click();
}

void PageScan::List3_Click()
{
    w.ActiveList = 3;
}

void PageScan::List4_Click()
{
    w.ActiveList = 4;
    emptyOptions(w.CmbList);
    const std::optional<QString> entry = selectedEntry(w.List4, w.SelectEntries);
    if (!entry)
        return;

    DetectRecordSeries(w.List4, w.SelectEntriesJoined);
    const bool seriesTicked = w.ChMul->isChecked();
    const bool seriesOpen = w.ChMul->isEnabled();

    const bool external = isExternalMode(w);
    if (!external) {
        const std::optional<QStringList> texts = selectOptionTexts(w.PageDocument, entryLookupText(*entry));
        if (!texts)
            return;
        addOptions(w.CmbList, *texts);
    } else {
        const QString name = entrySecondPiece(*entry);
        const bool found = searchExternalWindow(w, [&](PageBrowser& window) {
            if (const std::optional<QStringList> texts = selectOptionTexts(w.PageDocument.inBrowser(&window), name))
                addOptions(w.CmbList, *texts);
            return true;
        });
        if (!found) {
            minimiseMainWindow(w);
            Messages::beep();
            return;
        }
    }

    Dispatcher::setListIndex(w.CmbList, w.SelectOptionMemo < 0 ? 0 : w.SelectOptionMemo);
    if (w.CmbList->currentIndex() < 0 && w.CmbList->count() > 0)
        Dispatcher::setListIndex(w.CmbList, 0);
    w.CmdConfirm->setEnabled(false);
    if (external)
        minimiseMainWindow(w);
    w.ChMul->setEnabled(seriesOpen);
    Dispatcher::setChecked(w.ChMul, seriesTicked);
    CmbList_Click();
}

void PageScan::List5_Click()
{
    w.ActiveList = 5;
}

void PageScan::List6_Click()
{
    w.ActiveList = 6;
    DetectRecordSeries(w.List6, w.FileEntriesJoined);
}

void PageScan::List2_MouseDown()
{
    w.RadioOptionMemo =
        !w.CmbList->currentText().isEmpty() && w.CmbList->currentIndex() != -1
            ? w.CmbList->currentIndex()
            : -1;
}

void PageScan::List4_MouseDown()
{
    w.SelectOptionMemo =
        !w.CmbList->currentText().isEmpty() && w.CmbList->currentIndex() != -1
            ? w.CmbList->currentIndex()
            : -1;
}

void PageScan::List_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        Dispatcher::press(w.CmdConfirm);
}

void PageScan::CmbList_Change()
{
    CmbList_Click();
}

void PageScan::CmbList_Click()
{
    // Without a focused control there is nothing to compare with: no test.
    if (!QApplication::focusWidget() || !w.scriptEditor)
        return;
    if (Dispatcher::focusedControlValue() != w.CmbList->currentText())
        return;
    if (w.ActiveList == 2)
        w.scriptEditor->List2_DblClick();
    else
        w.scriptEditor->List4_DblClick();
}

} // namespace ffill
