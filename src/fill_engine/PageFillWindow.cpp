#include "fill_engine/PageFillWindow.h"
#include "fill_engine/DrawnKeys.h"
#include "fill_engine/FieldReadBack.h"
#include "fill_engine/FormAnchors.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindowSearch.h"

#include <QCheckBox>
#include <QComboBox>

#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

PageBrowser* findTargetWindow(FFill& w, double limitSeconds)
{
    PageBrowser* found = nullptr;
    WindowSearchRules rules;
    rules.limitMs = int(limitSeconds * 1000);
    searchTargetWindows(w, [&](PageBrowser& window) {
        found = &window;
        return true;
    }, rules);
    return found;
}

PageFill::PageFill(FFill& window) : w(window)
{
    run_.windowSearch = [this](const PageFillContext&, double limitSeconds) {
        return findTargetWindow(w, limitSeconds);
    };
}

PageFillContext PageFill::context() const
{
    PageFillContext c;
    c.browser = w.PageBrowser;
    c.document = w.PageDocument;
    c.site = w.CmbCustm ? w.CmbCustm->currentIndex() : 0;
    c.siteParam = w.CmbParams ? w.CmbParams->currentIndex() : 0;
    c.external = isExternalMode(w);
    c.autoRun = w.ChAuto && w.ChAuto->isChecked();
    c.dataDir = w.UserDir;
    c.address = w.CmbUrls ? w.CmbUrls->currentText() : QString();
    c.near = formAnchorsOf(w);
    return c;
}

RowOutcome PageFill::fill(Step step, int row)
{
    PageFillContext c = context();
    const RowOutcome outcome = step(c, run_, pageFillRowAt(*w.MS, row));
    if (c.external && c.browser)
        w.PageBrowser = c.browser;
    return outcome;
}

RowOutcome PageFill::FillTextRow(int row) { return fill(&ffill::FillTextRow, row); }
RowOutcome PageFill::FillFileRow(int row) { return fill(&ffill::FillFileRow, row); }
RowOutcome PageFill::FillRadioRow(int row) { return fill(&ffill::FillRadioRow, row); }
RowOutcome PageFill::FillCheckBoxRow(int row) { return fill(&ffill::FillCheckBoxRow, row); }
RowOutcome PageFill::FillSelectRow(int row) { return fill(&ffill::FillSelectRow, row); }

RowOutcome PageFill::FillScriptRows(int first, int last, const std::function<bool(int row)>& reached)
{
    QList<PageFillRow> rows;
    for (int row = first; row <= last && row < w.MS->Rows(); ++row)
        rows.append(pageFillRowAt(*w.MS, row));
    PageFillContext c = context();
    // A drawn key whose question is gone stops the record before anything is written.
    if (const std::optional<UnplacedValue> missing =
            findDrawnKeys(c.external && c.browser ? PageDocument(c.browser) : c.document, w.KeyPlaces, rows)) {
        run_.unplaced = *missing;
        return RowOutcome::ValueNotPlaced;
    }
    const RowOutcome outcome =
        ffill::FillScriptRows(c, run_, rows, [&](qsizetype index) { return reached(first + int(index)); });
    if (c.external && c.browser)
        w.PageBrowser = c.browser;
    return outcome;
}

RowOutcome PageFill::KeepRecordOnPage()
{
    QList<PageFillRow> rows;
    for (int row = 1; row < w.MS->Rows(); ++row) {
        if (w.MS->TextMatrix(row, ColRange).isEmpty())
            rows.append(pageFillRowAt(*w.MS, row));
    }
    PageFillContext c = context();
    const RowOutcome outcome = ffill::KeepRecordOnPage(c, run_, rows);
    if (c.external && c.browser)
        w.PageBrowser = c.browser;
    return outcome;
}

} // namespace ffill
