#pragma once
// Writing the fill script's values into the live page: one step per kind of script row.
//
// Each step finds the row's element again from the key the row holds (id, name or a tag
// ordinal), decides from the row's value what to write, and writes it. Every statement is its
// own attempt: a missing element or property changes nothing and the step goes on with its
// next statement (or fall-back). The record's own data is the exception: a row whose value is
// not empty and whose element is missing, or whose select or radio group has no option or
// member with that value, ends with ValueNotPlaced (outside the site rules that choose for
// themselves); a row with an empty value and no element writes nothing and the caller goes on.
// Values reach the page only as JSON arguments of the page-access library; the statements of
// one row, and the rows of a record that need no wait between them, share as few page calls as
// their order allows.
//
// Documents: every look-up goes to the document that the element lists describe (PageDocument:
// the top document, or the frame that holds the form), in the embedded browser or in the
// external window that shows the target page.
#include <functional>

#include <QJsonArray>

#include <QString>

#include "common/Waits.h"
#include "fill_engine/SentFields.h"
#include "page_host/PageBrowser.h"
#include "page_host/PageDocument.h"

namespace ffill {

class ScriptGrid;

// The cells of a script row that the steps read.
struct PageFillRow {
    QString kind;          // ColKind: "文本域", "文件域", "单选项", "复选项", "列表项", "提交/登录"
    QString keyType;       // ColKeyType: "id", "name" or an ordinal key ("input", "textarea", ...)
    QString ident;         // ColIdent: the element's id or name
    QString ordinal;       // ColOrdinal: the element's tag ordinal (read as a number)
    QString value;         // ColValue: the text to write, the file path, the choice
    QString groupOrdinal;  // ColGroupOrdinal: site 3 check boxes, position among same-named boxes
};

// The row's cells as the grid holds them (script rows are 1 .. Rows() - 1).
PageFillRow pageFillRowAt(const ScriptGrid& grid, int row);

// What a step reads of the main window; the caller reads it afresh for every row.
struct PageFillContext {
    PageBrowser* browser = nullptr;  // PageBrowser; set to the external window a row found
    PageDocument document;           // PageDocument, the listed document
    int site = 0;                    // CmbCustm's list index
    int siteParam = 0;               // CmbParams's list index
    bool external = false;           // ChIE ticked or site 5
    bool autoRun = false;            // ChAuto ticked: the input helper runs for the whole run
    QString dataDir;                 // UserDir, where the input helper "Keyfeeder.exe" lies
    QString address;                 // CmbUrls's text, for the external-window search
    QJsonArray near;                 // where several elements fit a row's key: the script's
                                     // elements whose form is taken first (FormAnchors.h)
};

// Page calls made by the steps (script calls, trusted clicks, ready waits) and their time.
struct PageCallClock {
    int calls = 0;
    qint64 nanoseconds = 0;
};

// The search for the external browser window that shows the target page, within the limit;
// nullptr when none was found. The main window's fill command puts its own in (PageFill).
using WindowSearchFunction = std::function<PageBrowser*(const PageFillContext&, double limitSeconds)>;

// The limit of the external-window search of the fill command's row steps.
constexpr double kFillWindowSearchSeconds = 20;
// The limit of the ready wait after a select change that raised a change event.
constexpr double kSelectReadyWaitSeconds = 60;

// The limit of the wait of a select row for an option that has the record's value: a select
// that an earlier choice repopulates (a city list filled from the province) gets its options
// from the page's own handler, which may ask the server first.
constexpr double kSelectOptionWaitSeconds = 5;

// A value of the record that found no place on the page.
struct UnplacedValue {
    enum class Reason {
        FieldMissing,  // the row's element is not on the page
        NoMatch,       // no option of the select, no member of the group has the value
        ChoiceLost,    // the select no longer shows the option chosen for the value (the page
                       // filled its list again after the choice), also after a second choice
        FileNotTaken,  // the file field could not be clicked, or its chooser never opened
        ValueChanged,  // the field no longer holds the value before the click (the page changed
                       // it after the fill), also after it was written again
    };
    Reason reason = Reason::FieldMissing;
    QString field;  // the row's id or name (its key and ordinal when it has none)
    QString value;
    QString shown;  // ValueChanged: what the field holds instead
};

// State of one fill command.
struct PageFillRun {
    // Site 7: "stag_vol" boxes ticked in the current pass. The fill pass sets it to 0 after
    // each run through the rows, so the limit of four ticks holds per record.
    qint16 StagVolTickCount = 0;
    // The documented pauses of the steps. Always WaitSeconds in the program; the benchmark
    // replaces it to measure the steps' own time.
    std::function<void(double seconds)> pause = WaitSeconds;
    // Without a search no external window is ever found.
    WindowSearchFunction windowSearch;
    PageCallClock pageCalls;
    // The value of the last row that came back RowOutcome::ValueNotPlaced.
    UnplacedValue unplaced;
    // The fields that the read-back before the click found holding the record's values, for
    // the check of what the click sent (SentFields.h).
    QList<FieldWritten> fieldsWritten;
};

enum class RowOutcome {
    Done,        // written, or skipped because its element is missing
    WindowLost,  // external mode: no window shows the target page; the fill command ends
                 // through its failure exit (the page-closed message)
    ValueNotPlaced,  // the record's value (not empty) found no field, or no option or member
                     // that has it (run.unplaced says which): the record is not submitted
};

// Text field ("文本域"): writes ColValue into the INPUT or TEXTAREA the row's key names.
RowOutcome FillTextRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row);
// File field ("文件域"): hands ColValue over through the setting "File" and clicks the field
// as the user would; the file chooser is answered with the file handed over.
RowOutcome FillFileRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row);
// Radio group ("单选项"): ticks the member whose value is ColValue (site rules aside).
RowOutcome FillRadioRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row);
// Check box ("复选项"): ticks or unticks by ColValue.
RowOutcome FillCheckBoxRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row);
// Select ("列表项"): chooses the option whose text is ColValue (site rules aside).
RowOutcome FillSelectRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row);

// The step of the row's kind; the submit row ("提交/登录") and unknown kinds write nothing.
RowOutcome FillScriptRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row);

// Called before each row's outcome is taken, with the row's index in the rows written; false
// ends the writing there (the row is no longer in the script).
using RowReached = std::function<bool(qsizetype index)>;

// The script's rows in order, each with the outcome that its step gives. Consecutive rows that
// need no wait between them (text fields, radio groups, check boxes, selects chosen by the text
// alone) are written in one page call, so the page sees the same statements in the same order;
// a required value that finds no place ends that call at its row, and nothing after it is
// written. A select whose option is not there yet waits for it on its own before the rows after
// it are written; file fields and the selects of the sites' own rules keep their steps. `reached`
// comes before each row (for a row in a shared call, once the call has answered), and events are
// let through after each row. The first outcome other than Done ends the writing.
RowOutcome FillScriptRows(PageFillContext& context, PageFillRun& run, const QList<PageFillRow>& rows,
                          const RowReached& reached);

} // namespace ffill
