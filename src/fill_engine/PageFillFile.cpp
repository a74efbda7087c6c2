// File fields: the path is handed over through the setting "File" and the field is clicked as
// the user would (scrolled into view first), which opens the file chooser that the input
// helper's hand-over answers.
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "fill_engine/RowElements.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using namespace pagefill;

// The file field of the row: by id or by name (through the row's browser), as the element test
// finds it too (RowElements.h), else the INPUT at the row's ordinal in the listed document.
struct FileField {
    PageDocument document;
    QJsonObject locator;
};

FileField fileFieldOf(const PageFillRow& row, const RowDocuments& documents, const QJsonArray& anchors)
{
    if (keyedByIdOrName(row.keyType))
        return {documents.top, keyedControl(row.keyType, row.ident, Locator::kFileKind, anchors)};
    return {documents.listed, Locator::byTag(QStringLiteral("INPUT"), indexOf(row.ordinal))};
}

} // namespace

RowOutcome FillFileRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    FileHandoff::write(row.value);
    run.pause(0.1);
    // An auto-submit run started one helper for the whole run.
    if (!context.autoRun)
        FileHandoff::startInputHelper(context.dataDir);
    run.pause(0.2);

    RowDocuments documents = embeddedDocuments(context);
    if (context.external && !findExternalWindow(context, run, documents))
        return RowOutcome::WindowLost;
    const FileField field = fileFieldOf(row, documents, context.near);
    // The chooser gets the file that the setting holds when the field is clicked; the click
    // returns once the chooser has been answered. A field that no click can reach, or whose
    // chooser never opened, gets no file: the record's file found no place, so the record is
    // not submitted (the message that stops it says which field and file).
    PageBrowser* browser = field.document.browser();
    FileHandoff::answerChoosersWith(browser, FileHandoff::read());
    const ClickOutcome clicked = trustedClick(run, field.document, field.locator);
    FileHandoff::stopAnsweringChoosers(browser);

    if (!context.autoRun) {
        FileHandoff::endInputHelper(context.dataDir);
        FileHandoff::write(QString());
    } else {
        FileHandoff::write(FileHandoff::kAutoRunUploadDone);
    }
    if (clicked == ClickOutcome::NotReachable)
        return placedOrStop(run, row, false, UnplacedValue::Reason::FileNotTaken);
    return placedOrStop(run, row, clicked != ClickOutcome::NotFound);
}

} // namespace ffill
