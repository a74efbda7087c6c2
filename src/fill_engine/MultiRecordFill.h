#pragma once
// The try-fill on a multi-record page: consecutive worksheet records are written straight into
// the page's repeated elements, with no value passing through the script.
//
// Every script row whose ColRange holds a record range s-e is filled for k = s .. e from the
// worksheet rows NextRecordRow, NextRecordRow + 1, ...: record k's cell of the row's column
// goes into the element of record k. The element of record k is found by name in the row's
// element list:
//   text field   the row's record template (which digit group counts, found by probing the
//                page) with k in place of "###"
//   select       likewise, the counting group found by comparing neighbouring option lists
//   radio group, check box, file field
//                the row's name without its trailing digits, followed by k
// A row without a valid range, a text or select row without a template, and a record whose
// element is not listed write nothing; a record whose cell cannot be read writes "".
//
// Page work goes through PageBrowser and PageDocument (in external mode through the window
// that shows the target page, searched afresh for every element for at most 60 seconds). When
// no such window is found the fill ends through its failure exit: the input helper is ended and
// the setting "File" emptied, the external browser is started again on the address, and the
// page-closed message is shown.
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillWindow.h"
#include "fill_engine/RecordTemplate.h"

class QListWidget;

namespace ffill {

class FFill;

// The limit of the external-window search for each element of a multi-record fill.
constexpr double kMultiRecordWindowSearchSeconds = 60;

class MultiRecordFill {
public:
    explicit MultiRecordFill(FFill& window);

    // Fills every script row; returns after the last row, or after the failure exit.
    void fillRows();

    // The record template of a text row's element name; the grid's current row gives the
    // range. A group that the page confirms is written into TAscN.
    std::optional<QString> DetectRecordTemplate(const QString& kind, QListWidget* list, const QStringList& entries,
                                                const QString& name);
    // A select row: the group whose neighbouring select has the same options is written into
    // TAscN.
    void DetectSelectCounterGroup(int row);

    RowOutcome FillMultiTextRow(int row);
    RowOutcome FillMultiFileRow(int row);
    RowOutcome FillMultiRadioRow(int row);
    RowOutcome FillMultiCheckRow(int row);
    RowOutcome FillMultiSelectRow(int row);

    // The pauses, the window search and the page-call clock of the fill.
    PageFillRun& run() { return pageFill_.run(); }

private:
    // What a filler does with a list item named for the record: Next goes on with the
    // record's further items of that name, Stop with the next record; WindowLost ends the fill.
    enum class ItemStep { Next, Stop, WindowLost };
    using ItemWork = std::function<ItemStep(int item, const QString& itemText, const QString& cell)>;
    using RecordName = std::function<QString(qint64 record)>;

    // The row's record range; nothing when its ColRange is no range (the row is passed over).
    std::optional<RecordRange> rangeOf(int row) const;
    // The record loop of script row `row`: for every record of the range the status line, the
    // cell read, and `work` for every item of `list` whose text is `nameOf(record)`;
    // `yieldAfterEach` lets events run after every record.
    RowOutcome forEachRecordItem(int row, const RecordRange& range, QListWidget* list, bool yieldAfterEach,
                                 const RecordName& nameOf, const ItemWork& work);
    // The document an element is set in: `embedded`, or in external mode the listed frame of
    // the window found for the element (nothing when none is found).
    std::optional<PageDocument> documentFor(const PageDocument& embedded);
    QString readCell(qint64 sheetRow, int column) const;
    void showRow(int row);

    // External mode, tested afresh for every element.
    bool external() const;
    void failureExit();

    FFill& w;
    PageFill pageFill_;
};

} // namespace ffill
