#include "page_host/PageHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/ItemTexts.h"
#include "common/MessageService.h"
#include "fill_engine/FillRunAutoBox.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/AddressHistory.h"
#include "page_host/BrowserEvents.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/FrameSpinner.h"
#include "page_host/PageStart.h"
#include "page_host/PageWait.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {
constexpr int kEnterKey = 13;
} // namespace

PageHost::PageHost(FFill& window)
    : QObject(&window), w(window), external_(window), siteLogins_(window)
{
    Dispatcher::connectClick(w.CmdOpen, [this](Origin origin) { CmdOpen_Click(origin); });
    Dispatcher::connectClick(w.CmbUrls, [this](Origin origin) { CmbUrls_Click(origin); });
    Dispatcher::connectChange(w.CmbUrls, [this] { CmbUrls_Change(); });
    Dispatcher::connectClick(w.CmdBack, [this](Origin origin) { CmdBack_Click(origin); });
    Dispatcher::connectClick(w.CmdRefresh, [this](Origin origin) { CmdRefresh_Click(origin); });
    Dispatcher::connectClick(w.CmdStop, [this](Origin origin) { CmdStop_Click(origin); });
    Dispatcher::connectClick(w.ChFrames, [this](Origin) { ChFrames_Click(); });
    Dispatcher::connectClick(w.ChNoOpen, [this](Origin) { ChNoOpen_Click(); });
    Dispatcher::connectClick(w.ChIE, [this](Origin) { ChIE_Click(); });
    // The page reset unticks the auto-submit box, which must set the buttons of manual mode.
    // The batch-fill commands register their own handler of the box when they are made.
    Dispatcher::connectClick(w.ChAuto, [this](Origin) { ChAuto_Click(w); });

    // The address combo only takes what the open command puts into its history: it neither
    // completes typed text from its items nor selects an item whose text was typed.
    if (QLineEdit* edit = w.CmbUrls->lineEdit()) {
        w.CmbUrls->setCompleter(nullptr);
        disconnect(edit, &QLineEdit::editingFinished, w.CmbUrls, nullptr);
        // Enter in the address box. The keyboard's keys reach the combo, which hands them to
        // its line edit directly, past any event filter of the line edit; the line edit's own
        // signal tells of every Enter, however it arrived.
        connect(edit, &QLineEdit::returnPressed, this, [this] { CmbUrls_KeyPress(kEnterKey); });
    }

    events_ = new BrowserEvents(w);
}

bool PageHost::busy() const
{
    return w.FillRunning || w.TryRunning;
}

void PageHost::CmdOpen_Click(Origin)
{
    w.Frame1->setEnabled(true);
    w.Frame2->setEnabled(true);
    if (busy()) {
        Messages::beep();
        return;
    }
    w.XlsStartFailed = false;
    resetPageAndScript(PageReset::forOpen());

    const int site = w.CmbCustm->currentIndex();
    if (external_.inForce()) {
        // The external window waits for its page itself, then for what the page set going on
        // load.
        if (!external_.OpenExternalIePage(site, false))
            external_.OpenExternalIePage(site, true);
        if (w.ExternalIE)
            awaitPageStart(*w.ExternalIE);
    } else {
        openInEmbeddedBrowser(site);
    }

    rememberAddress();
    w.CmdOpen->setEnabled(true);
    w.CmdGetFrame->setEnabled(true);

    if (site == kFrameLoginSite || site == kIdLoginSite || site == kPortalSite)
        siteLogins_.loginAtOpen(site);
    setFrameSpinner(site);
    if (site == kVolunteerSite && w.CmbParams->currentIndex() == 0)
        siteLogins_.lockLinksAtOpen();
    if (!w.ChAuto->isChecked())
        w.CmbVol->setEnabled(true);
}

void PageHost::openInEmbeddedBrowser(int site)
{
    QString address;
    if (site == kPortalSite) {
        w.LParam->show();
        w.CmbParams->show();
        // No chosen parameter (or none with a query string) gives an empty query.
        address = w.CmbCustm->currentText() + QLatin1Char('?')
            + w.SiteQueryStrings.value(w.CmbParams->currentIndex());
    } else {
        w.LParam->hide();
        w.CmbParams->setVisible(site == kVolunteerSite);
        address = w.CmbUrls->currentText();
    }

    // A bound browser that can no longer be reached gives its place to the embedded one, as
    // the start of the embedded browser's next load would.
    if (!w.PageBrowser || !w.PageBrowser->isAlive())
        w.PageBrowser = w.WBBrowser;
    if (!w.PageBrowser)
        return;
    w.PageBrowser->navigate(address);
    // A page still loading at the limit is stopped (the wait stops it, and once more here); one
    // that loaded runs its own start to its end before it counts as open: stopping it then
    // would cancel the requests it makes on load.
    const bool loaded = pageWait(*w.PageBrowser, kOpenWaitSeconds);
    if (!w.PageBrowser)
        return;
    if (!loaded || w.PageBrowser->isBusy())
        w.PageBrowser->stop();
    else
        awaitPageStart(*w.PageBrowser);
}

void PageHost::rememberAddress()
{
    const QString address = w.CmbUrls->currentText();
    if (findInAddressHistory(itemTexts(w.CmbUrls), address) >= 0)
        return;
    // On an empty list the new item becomes the current one, which shows the same text.
    const QSignalBlocker blocker(w.CmbUrls);
    w.CmbUrls->addItem(address);
}

void PageHost::setFrameSpinner(int site)
{
    int frames = 0;
    if (site != kPortalSite) {
        // A document whose frames cannot be read leaves the spinner as it is.
        if (!w.PageBrowser)
            return;
        const JsResult count = w.PageBrowser->call({}, QStringLiteral("frameCount"));
        if (!count.ok)
            return;
        frames = count.value.toInt();
    }
    const FrameSpinnerState state = frameSpinnerFor(site, frames);
    w.UpDF->setMax(state.maximum);
    w.UpDF->setEnabled(state.enabled);
}

void PageHost::CmbUrls_Change()
{
    const QString text = w.CmbUrls->currentText();
    w.TargetUrlPrefix = text;
    w.CmdOpen->setEnabled(isOpenableAddress(text));
}

void PageHost::CmbUrls_Click(Origin)
{
    if (w.FillRunning)
        return;
    if (w.ConfigLoading) {
        const MsgAnswer answer = Messages::show(
            QStringLiteral("载入配置文件时需要自动打开目标网页吗？ 如果目标网页已经打开，则无需自动打开目标网页，否则载入的配置脚本稍候可能又会被清空的！"),
            MsgIcon::Information, MsgButtons::YesNo, Messages::kTitle, int(MsgAnswer::No));
        w.ConfigLoading = false;
        if (answer == MsgAnswer::Yes)
            Dispatcher::press(w.CmdOpen);
    } else {
        Dispatcher::press(w.CmdOpen);
    }

    Dispatcher::setChecked(w.ChFrames, false);
    w.ChFrames->setEnabled(true);
    Dispatcher::setChecked(w.ChIE, false);
    w.ChIE->setEnabled(true);
    w.TFrames->setEnabled(true);
    // The frame spinner keeps the state the open command gave it from the page's frames.
    Dispatcher::setText(w.TFrames, QStringLiteral("0"));
    w.CmdGetFrame->setEnabled(true);
    if (w.CmbCustm->currentIndex() == kFrameLoginSite)
        siteLogins_.presetsAtAddressPick();
}

void PageHost::CmbUrls_KeyPress(int keyAscii)
{
    if (keyAscii == kEnterKey)
        Dispatcher::press(w.CmdOpen);
}

void PageHost::CmdBack_Click(Origin)
{
    if (busy()) {
        Messages::beep();
        return;
    }
    if (w.PageBrowser)
        w.PageBrowser->goBack();
    w.FailLogState = 0;
    w.XlsStartFailed = false;
}

void PageHost::CmdRefresh_Click(Origin)
{
    if (busy()) {
        Messages::beep();
        return;
    }
    if (w.PageBrowser)
        w.PageBrowser->reload();
    w.FailLogState = 0;
    w.XlsStartFailed = false;
}

void PageHost::CmdStop_Click(Origin)
{
    if (busy()) {
        Messages::beep();
        return;
    }
    if (w.PageBrowser)
        w.PageBrowser->stop();
}

void PageHost::resetPageAndScript(const PageReset& variant)
{
    if (variant.enableAutoBox)
        w.ChAuto->setEnabled(true);
    Dispatcher::setText(w.TCol, QStringLiteral("1"));
    // A fill run that has the page initialised again keeps its script and its record pointers:
    // it goes on with the next record.
    const bool runGoesOn = w.FillRunning;
    if (!runGoesOn && !(variant.scriptKeptByOption && w.ChNoUpScript->isChecked()))
        w.MS->SetRows(1);
    // Emptied even when the script is kept: the kept rows no longer count as taken columns.
    w.UsedColumns.clear();
    if (!runGoesOn)
        w.NextRecordRow = w.ChNoTitle->isChecked() ? 1 : 2;
    // Unticking runs the box's handler (manual-mode buttons); the run buttons are disabled
    // again below.
    Dispatcher::setChecked(w.ChAuto, false);
    w.CmdTry->setEnabled(false);
    w.CmdOpen->setEnabled(false);
    if (variant.disableVolCombo)
        w.CmbVol->setEnabled(false);
    if (variant.clearFailLog)
        w.FailLogState = 0;

    QListWidget* const lists[] = {w.List1, w.List2, w.List3, w.List4, w.List5, w.List6};
    for (QListWidget* list : lists) {
        // Emptying a list is no click on it.
        const QSignalBlocker blocker(list);
        list->clear();
    }
    for (QListWidget* list : lists)
        list->setEnabled(false);

    w.TNum->setEnabled(false);
    Dispatcher::setText(w.TNum, QStringLiteral("-1"));
    w.UpDown1->setEnabled(false);

    // The entry arrays keep their content until the next scan.
    w.TextEntriesJoined.clear();
    w.RadioEntriesJoined.clear();
    w.CheckEntriesJoined.clear();
    w.SelectEntriesJoined.clear();
    w.SubmitEntriesJoined.clear();
    if (variant.emptyFileEntries)
        w.FileEntriesJoined.clear();

    setTag(w.CmdUpRows, QString());
    Dispatcher::setChecked(w.ChXLS, false);
    w.ChXLS->setEnabled(false);
    w.TData->setEnabled(false);

    w.CmdTest->setEnabled(false);
    w.CmdConfirm->setEnabled(false);
    w.CmdSubmit->setEnabled(false);
    w.CmdNext->setEnabled(false);
    w.Cmdsave->setEnabled(false);
    if (!runGoesOn)
        setTag(w.CmdNext, QStringLiteral("1"));
    w.CmdFill->setEnabled(false);
}

} // namespace ffill
