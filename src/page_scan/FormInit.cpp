// The form initialisation CmdInit ("初始化表单"): reads the HTML text of the page (or of the
// frame that holds the form: in multi-frame mode the one the frame box names), resets what
// described the previous page, scans the text into the six element lists with their entries
// and marks the page initialised (CmdInit's Tag "1").
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/MessageService.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageHost.h"
#include "page_scan/ExternalFormWindow.h"
#include "page_scan/FormFrameSearch.h"
#include "page_scan/FormScan.h"
#include "page_scan/KeyPlaces.h"
#include "page_scan/KindParts.h"
#include "page_scan/PageScan.h"
#include "script_editor/ElementTestFrame.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

const QString kUpdateOffer = QStringLiteral("您有更新版本，建议先更新！  立即更新？");
const QString kNoForm = QStringLiteral("该网页没有可供录入的表单！");

// The outer HTML of the document element; nothing when the document cannot be read.
std::optional<QString> documentText(const PageDocument& document)
{
    const JsResult html = document.call(QStringLiteral("documentHtml"));
    if (!html.ok)
        return std::nullopt;
    return html.value.toString();
}

// Puts the scan's items into the lists (a list that receives an item is enabled) and appends
// its entries to the joined copies.
void showScan(FFill& w, const FormScanResult& scan)
{
    for (int k = 0; k < ElementKindCount; ++k) {
        const ScannedList& scanned = scan.lists[k];
        const KindParts parts = kindParts(w, ElementKind(k + 1));
        QListWidget* list = parts.list;
        {
            const QSignalBlocker blocker(list);
            list->addItems(scanned.items);
        }
        if (!scanned.items.isEmpty())
            list->setEnabled(true);
        *parts.joined += scanned.joined();
    }
}

// The frame spinner after the frames were counted: n is the frame count minus 1.
void setFrameSpinner(FFill& w, int site, int n)
{
    w.UpDF->setMax(n);
    w.UpDF->setEnabled(site != kFrameLoginSite && n != 0);
}

void endWithCommandAvailable(FFill& w)
{
    w.CmdInit->setEnabled(true);
}

} // namespace

void PageScan::CmdInit_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button == Qt::RightButton
        && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        w.MultiFrameMode = true;
}

void PageScan::CmdInit_Click(Origin origin)
{
    // Refusals: the try-fill's own run, and the user's click while a fill runs (a press from
    // the program, with the focus elsewhere, goes on).
    if (w.TryRunning) {
        Messages::beep();
        return;
    }
    if (w.FillRunning && (origin == Origin::User || Dispatcher::isUserAction(w.CmdInit))) {
        Messages::beep();
        return;
    }

    const int site = w.CmbCustm->currentIndex();
    w.MultiFrameMode = site == kPortalSite || w.ChFrames->isChecked();

    if (w.CmdUpdate->isEnabled()) {
        const MsgAnswer answer =
            Messages::show(kUpdateOffer, MsgIcon::Exclamation, MsgButtons::OkCancel);
        if (answer == MsgAnswer::Ok) {
            w.CmdUpdate->setFocus();
            Dispatcher::press(w.CmdUpdate);
            return;
        }
    }

    w.XlsStartFailed = false;
    if (!w.FillRunning)
        w.FailLogState = 0;
    w.CmbVol->setEnabled(false);
    w.CmdInit->setEnabled(false);

    // From here on a page call that fails is skipped and leaves its target as it was.

    // The document and its frames.
    const bool external = isExternalMode(w);
    PageBrowser* source = external ? w.ExternalIE : w.PageBrowser;
    int n = 0;
    PageDocument scanned;
    const JsResult frames =
        source ? PageDocument(source).call(QStringLiteral("frameCount")) : JsResult{};
    if (frames.ok) {
        n = frames.value.toInt() - 1;
        scanned = PageDocument(source);
    } else {
        // The page is opened again with its reset. The sites whose form lies in a fixed frame
        // go on with that frame; on the others there is no page text to read.
        Dispatcher::press(w.CmdOpen);
        if (site != kFrameLoginSite && site != kIdLoginSite) {
            w.CmdOpen->setEnabled(true);
            endWithCommandAvailable(w);
            return;
        }
        source = external ? w.ExternalIE : w.PageBrowser;
    }

    setFrameSpinner(w, site, n);

    // The page text.
    QString pageText;
    if (site == kFrameLoginSite || site == kIdLoginSite) {
        scanned = PageDocument(source, {2});
        if (site == kIdLoginSite) {
            Dispatcher::setText(w.TFrames, QStringLiteral("3"));
            scanned = PageDocument(w.PageBrowser, {3});
        }
        std::optional<QString> text = documentText(scanned);
        if (!text) {
            scanned = PageDocument(w.PageBrowser);
            text = documentText(scanned);
        }
        if (text)
            pageText = *text;
    } else {
        if (!w.MultiFrameMode && n >= 0) {
            Messages::show(kFramesNotSupported, MsgIcon::Information);
            endWithCommandAvailable(w);
            return;
        }
        if (const std::optional<QString> text = documentText(PageDocument(source)))
            pageText = *text;
    }

    w.PageDocument = scanned;

    if (external) {
        const ExternalFormWindow found = restartAndFindExternalFormWindow(w, site);
        switch (found.outcome) {
        case ExternalFormWindow::Outcome::Found:
            pageText = found.pageText;
            // The page of the window found (kept or restarted) is the one the lists describe.
            scanned = found.document;
            w.PageDocument = scanned;
            break;
        case ExternalFormWindow::Outcome::FramedPage:
            Messages::show(kFramesNotSupported, MsgIcon::Information);
            endWithCommandAvailable(w);
            return;
        case ExternalFormWindow::Outcome::LoginPage:
        case ExternalFormWindow::Outcome::OtherPage:
            Messages::show((found.outcome == ExternalFormWindow::Outcome::LoginPage ? kExternalLoginPage
                                                                                    : kExternalOtherPage)
                               .arg(found.address),
                           MsgIcon::Information);
            endWithCommandAvailable(w);
            return;
        case ExternalFormWindow::Outcome::FoundLate:
        case ExternalFormWindow::Outcome::NotFound:
            externalSearchTimedOut(w, found.outcome == ExternalFormWindow::Outcome::FoundLate);
            endWithCommandAvailable(w);
            return;
        }
    }

    // In multi-frame mode the frame that the frame box names holds the form, also where the
    // page has a form of its own (a search or log-in box above the frame). The sites whose form
    // lies in a fixed frame have taken it above.
    std::optional<PickedFrame> pickedMissed;
    if (w.MultiFrameMode && site != kFrameLoginSite && site != kIdLoginSite) {
        const PickedFrame picked = searchPickedFrame(scanned.browser(), w.TFrames->text(), holdsForm);
        if (picked.outcome == PickedFrame::Outcome::Form) {
            scanned = *picked.document;
            pageText = picked.pageText;
            w.PageDocument = scanned;
        } else if (picked.outcome != PickedFrame::Outcome::NoFrames) {
            pickedMissed = picked;
        }
    }

    // What described the previous page goes.
    w.pageHost->resetPageAndScript(PageReset::forInitialisation());
    setTag(w.ChMul, QString());
    Dispatcher::setChecked(w.ChMul, false);
    w.ChMul->setEnabled(false);
    const JsResult allElements = scanned.call(QStringLiteral("tagCount"), {QStringLiteral("*")});
    if (allElements.ok)
        w.UpDown1->setMax(allElements.value.toInt() - 1);
    w.CmdInit->setEnabled(false);

    // A page whose top document has no form is searched frame by frame, frames inside frames
    // too. A form that can only lie in a frame of another origin is named with its address.
    bool formFound = true;
    PickedFrameFallBack fallBack;
    MsgIcon icon = MsgIcon::Information;
    if (!pageText.isEmpty() && !holdsForm(pageText)) {
        const FormFrame frame = findFormFrame(w.PageBrowser, holdsForm);
        formFound = frame.document.has_value();
        if (formFound) {
            fallBack.frameNumber = frame.document->frame().constFirst();
            // A fill run initialises the answer pages too, whose frames may hold another form
            // (a log-in bar) in the form's place: the frame number stays the one the user set
            // for the records after them.
            fallBack.renumbered = !w.FillRunning;
            if (fallBack.renumbered) {
                Dispatcher::setChecked(w.ChFrames, true);
                Dispatcher::setText(w.TFrames, QString::number(fallBack.frameNumber));
            }
            pageText = frame.pageText;
            // The lists describe this frame's elements, so look-ups go to this frame.
            w.PageDocument = *frame.document;
        } else if (frame.foreignAddresses.isEmpty()) {
            fallBack.noFormMessage = kNoForm;
        } else {
            fallBack.noFormMessage = foreignFrameMessage(frame.foreignAddresses.constFirst());
            icon = MsgIcon::Exclamation;
        }
    }
    // A picked frame without a form is named, with what was scanned in its place.
    QString message = fallBack.noFormMessage;
    if (pickedMissed) {
        message = pickedFrameMessage(*pickedMissed, fallBack);
        icon = MsgIcon::Exclamation;
    }
    // During a fill run the program initialises every answer page before it reloads the form;
    // an answer page without a form must not stop an unattended run with a box.
    if (!message.isEmpty() && w.FillRunning)
        Messages::trace(QStringLiteral("note"), message);
    else if (!message.isEmpty())
        Messages::show(message, icon);

    QString scannedText = pageText;
    if (formFound) {
        FormScanHooks hooks;
        hooks.siteRules = siteRules_ ? siteRules_->scanRules(w, site) : nullptr;
        hooks.pumpEvents = [] { QApplication::processEvents(); };
        const FormScanResult scan = scanForm(pageText, hooks);
        scannedText = scan.scannedText;
        showScan(w, scan);
    }
    if (siteRules_)
        siteRules_->afterScan(w, site);

    // End state.
    w.CmdOpen->setEnabled(true);
    w.CmdInit->setEnabled(true);
    for (int k = 1; k <= ElementKindCount; ++k) {
        const KindParts parts = kindParts(w, ElementKind(k));
        *parts.entries = splitEntries(*parts.joined);
    }
    // The places of the keys the user builds the script from; a run's own initialisations keep
    // the places of the keys the script holds.
    if (formFound && !w.FillRunning)
        noteKeyPlaces(w);
    if (w.List1->count() > 0 && w.List5->count() > 0) {
        w.ChXLS->setEnabled(true);
        w.TData->setEnabled(true);
        w.TNum->setEnabled(true);
        w.UpDown1->setEnabled(true);
    }
    w.CmdTest->setEnabled(true);
    if (siteRules_)
        siteRules_->readRecordCount(w, site, scannedText);
    setTag(w.CmdInit, QStringLiteral("1"));
    const bool scriptHasRows = w.MS->Rows() > 1;
    w.CmdTry->setEnabled(scriptHasRows && QFileInfo(w.LXls->text()).isFile());
    w.Frame1->setEnabled(true);
    w.Frame2->setEnabled(true);
    if (siteRules_)
        siteRules_->atEnd(w, site);
    if (scriptHasRows)
        w.List5->setEnabled(false);
    w.CmbVol->setEnabled(true);
}

} // namespace ffill
