#include "fill_engine/Submit.h"
#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>

#include "common/MessageService.h"
#include "data_source/RecordsSent.h"
#include "fill_engine/FillRunExternal.h"
#include "fill_engine/FillRunPageWatch.h"
#include "fill_engine/FormAnchors.h"
#include "fill_engine/PageFillWindow.h"
#include "fill_engine/RecordFailure.h"
#include "fill_engine/RecordSend.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "page_host/SiteLogins.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptRows.h"
#include "fill_engine/PageFillSelectionFailure.h"
#include "sites/SiteIndex.h"
#include "sites/Sites.h"
#include "sites/SubmitJudgement.h"
#include "sites/VolunteerResults.h"

namespace ffill {

namespace {

// A result that names a select left unchosen.
const QString kSelectionWord = QStringLiteral("选择");

SubmitRowCells submitRowCells(const ScriptGrid& grid, int row)
{
    return {grid.TextMatrix(row, ColKeyType), grid.TextMatrix(row, ColIdent), grid.TextMatrix(row, ColOrdinal)};
}

// The values the fill wrote into the page (text, choices), by which a request that carries
// the record is known.
QStringList recordValues(const ScriptGrid& grid)
{
    QStringList values;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString kind = grid.TextMatrix(row, ColKind);
        const QString value = grid.TextMatrix(row, ColValue);
        if (kind != KindSubmit && kind != KindFile && !value.isEmpty())
            values.append(value);
    }
    return values;
}

} // namespace

int submitRowOfGrid(const ScriptGrid& grid)
{
    QStringList kinds;
    for (int row = 1; row < grid.Rows(); ++row)
        kinds << grid.TextMatrix(row, ColKind);
    return submitRowOf(kinds);
}

SubmitCommand::SubmitCommand(FFill& window, PageWatch& pageWatch) : w(window), pageWatch_(pageWatch)
{
}

bool SubmitCommand::externalMode() const
{
    return isExternalMode(w);
}

SubmitOutcome SubmitCommand::CmdSubmit_Click(Origin)
{
    if (w.TryRunning) {
        Messages::beep();
        return SubmitOutcome::Refused;
    }
    const QString previousReason = w.FailReason;
    w.FailReason.clear();
    failureCause_.clear();
    markedSent_ = false;
    fieldsWritten_.clear();
    sentOtherwise_.clear();
    w.CmdSubmit->setEnabled(false);
    w.ChIE->setEnabled(false);
    w.CmdTry->setEnabled(false);

    const int row = submitRowOfGrid(*w.MS);
    if (externalMode())
        return submitExternal(row);
    return submitEmbedded(row, previousReason);
}

SubmitOutcome SubmitCommand::submitEmbedded(int row, const QString& previousReason)
{
    // A page whose renderer has ended takes no click: nothing would be sent.
    if (pageWatch_.pageLost())
        return pageClosedExit();
    const QPointer<PageBrowser> browser = w.PageBrowser;
    int loadsBefore = browser->loadsStarted();
    const int site = w.CmbCustm->currentIndex();
    QJsonObject clicked;
    if (site == kProvincialVolunteerSite) {
        runSiteSubmitSteps(&loadsBefore);
        // A page without a submit input got no click: the wait finds that nothing was sent.
        if (!markedSent_)
            watchAndMarkSent(w.PageDocument);
    } else {
        if (row <= 0)
            return notSubmitted(kNoSubmitRow);
        const QString lost = choiceLost();
        if (!lost.isEmpty())
            return notSubmitted(lost);
        const SubmitRowCells cells = submitRowCells(*w.MS, row);
        const SubmitTarget target =
            embeddedSubmitTarget(&cells, site, w.CmbParams->currentIndex(), previousReason, formAnchorsOf(w));
        if (!clickTarget(browser, target, &loadsBefore)) {
            // A resubmission after a selection failure whose answer page has no registration
            // link to click: the record was submitted and answered already, and that answer is
            // its result.
            if (target.registrationLink) {
                recordJudgedResult(previousReason, false);
                w.FailReason.clear();
                endBlock();
                return SubmitOutcome::Submitted;
            }
            return notSubmitted(kSubmitElementMissing);
        }
        clicked = target.locator;
    }
    const SubmitAnswer answer = waitForAnswer(browser, loadsBefore, true);
    // A page that went away after the click had sent its record counts it: the fill command
    // stops the run on the lost page. One that went away before anything was sent keeps it.
    if (answer.kind == SubmitAnswer::Kind::PageGone && !answer.sent)
        return pageClosedExit();
    if (answer.kind == SubmitAnswer::Kind::NothingSent)
        return notSubmitted(nothingSentCause(w.PageDocument, clicked));
    const QString refusal = turnedAwayBy(answer);
    if (!refusal.isEmpty())
        return sentTurnedAway(refusal);
    if (answer.kind == SubmitAnswer::Kind::Faulty)
        return sentFaulty(answer, site);
    checkFieldsSent(answer);

    // A selection failure that may be submitted again keeps its reason for the fill command.
    // The judgement reads the page as the answer left it, a new page or the form changed in
    // place.
    const bool keepReason = answer.kind == SubmitAnswer::Kind::Answered && site == kVolunteerSite &&
                            w.CmbParams->currentIndex() == 0 && recordJudgedResult(previousReason);
    if (!keepReason)
        w.FailReason.clear();
    endBlock();
    return SubmitOutcome::Submitted;
}

SubmitOutcome SubmitCommand::submitExternal(int row)
{
    PageBrowser* window = findTargetWindow(w, kWindowSearchSeconds);
    // No window shows the target page, or the one that does has lost its page (its renderer
    // ended): nothing would be sent.
    if (!window || window->pageGone())
        return pageClosedExit();
    w.PageBrowser = window;
    if (row <= 0)
        return notSubmitted(kNoSubmitRow);
    const QString lost = choiceLost();
    if (!lost.isEmpty())
        return notSubmitted(lost);
    window = w.PageBrowser;
    const SubmitRowCells cells = submitRowCells(*w.MS, row);
    const SubmitTarget target = externalSubmitTarget(&cells, formAnchorsOf(w));
    int loadsBefore = window->loadsStarted();
    if (!clickTarget(window, target, &loadsBefore))
        return notSubmitted(kSubmitElementMissing);
    const SubmitAnswer answer = waitForAnswer(window, loadsBefore, false);
    if (answer.kind == SubmitAnswer::Kind::PageGone && !answer.sent)
        return pageClosedExit();
    if (answer.kind == SubmitAnswer::Kind::NothingSent)
        return notSubmitted(nothingSentCause(w.PageDocument.inBrowser(window), target.locator));
    const QString refusal = turnedAwayBy(answer);
    if (!refusal.isEmpty())
        return sentTurnedAway(refusal);
    if (answer.kind == SubmitAnswer::Kind::Faulty)
        return sentFaulty(answer, w.CmbCustm->currentIndex());
    checkFieldsSent(answer);
    endBlock();
    return SubmitOutcome::Submitted;
}

bool SubmitCommand::clickTarget(PageBrowser* browser, const SubmitTarget& target, int* loadsBefore)
{
    if (!browser || target.document == SubmitTarget::Document::None)
        return false;
    const PageDocument document =
        target.document == SubmitTarget::Document::Top ? w.PageDocument.inBrowser(browser) : w.PageDocument;
    QJsonObject locator = target.locator;
    if (target.registrationLink) {
        const JsResult links = document.call(QStringLiteral("elementsOfTag"),
                                             {QStringLiteral("A"), QJsonObject{{QStringLiteral("innerHTML"), true}}});
        if (!links.ok)
            return false;
        int index = -1;
        for (const QJsonValue& link : links.value.toArray()) {
            const QJsonObject o = link.toObject();
            if (o.value(QStringLiteral("innerHTML")).toString() == kRegistrationLinkText) {
                index = o.value(QStringLiteral("index")).toInt();
                break;
            }
        }
        if (index < 0)
            return false;
        locator = Locator::byTag(QStringLiteral("A"), index);
    }
    *loadsBefore = browser->loadsStarted();
    noteAnswerPageBefore(document, locator);
    watchAndMarkSent(document);
    if (document.call(QStringLiteral("click"), {locator}).ok)
        return true;
    unmarkRecordSent();
    return false;
}

RecordForms SubmitCommand::recordForms(const PageDocument& document) const
{
    RecordForms forms;
    for (const FieldWritten& written : fieldsWritten_) {
        if (!written.field.isEmpty())
            forms.fields.append(written.field);
    }
    QJsonArray args;
    args.append(formAnchorsOf(w));
    const JsResult others = document.call(QStringLiteral("formsBeside"), args);
    for (const QJsonValue& form : others.value.toArray()) {
        QStringList controls;
        for (const QJsonValue& name : form.toArray())
            controls.append(name.toString());
        forms.others.append(controls);
    }
    return forms;
}

void SubmitCommand::watchAndMarkSent(const PageDocument& document)
{
    awaited_ = document.browser();
    awaitedValues_ = recordValues(*w.MS);
    awaitedForms_ = recordForms(document);
    anotherFormPosted_ = false;
    anotherFormLoaded_ = false;
    if (PageBrowser* browser = document.browser()) {
        awaitedLoadsBefore_ = browser->loadsStarted();
        browser->beginRequestWatch(document.frame());
    }
    markRecordSent();
}

void SubmitCommand::markRecordSent()
{
    // Kept before the click, so that a program killed while the answer is awaited does not
    // send the record again at its next start: once the click went out, the program cannot
    // tell whether the site has the record.
    keepRecordsSentBefore(w, w.CurRecordRow + 1);
    markedSent_ = true;
}

void SubmitCommand::unmarkRecordSent()
{
    awaited_.clear();
    // The record stays the current one and is submitted again.
    if (markedSent_)
        keepRecordsSentBefore(w, w.CurRecordRow);
    markedSent_ = false;
}

QString SubmitCommand::nothingSentCause(const PageDocument& document, const QJsonObject& locator)
{
    // The page shown is the other form's answer: nothing in it tells of the record.
    if (anotherFormLoaded_)
        return kAnotherFormSent;
    const JsResult refused = document.call(QStringLiteral("validationRefusal"), {locator});
    const QJsonObject field = refused.ok ? refused.value.toObject() : QJsonObject();
    if (field.isEmpty()) {
        const QString shown = errorShownSinceClick();
        if (!shown.isEmpty())
            return nothingSentPageSays(shown);
        return anotherFormPosted_ ? kAnotherFormSent : kNothingSent;
    }
    QString key = field.value(QStringLiteral("name")).toString();
    if (key.isEmpty())
        key = field.value(QStringLiteral("id")).toString();
    return validationRefusal(key, field.value(QStringLiteral("label")).toString(),
                             field.value(QStringLiteral("message")).toString());
}

SubmitOutcome SubmitCommand::sentFaulty(const SubmitAnswer& answer, int site)
{
    failureCause_ = answer.cause;
    w.FailReason.clear();
    // The national volunteer site keeps the record's result: its status and the failed list
    // say that the answer was not seen, or name the error status it had.
    if (site == kVolunteerSite && w.CmbParams->currentIndex() == 0)
        recordVolunteerFailure(w, answer.unseen ? kAnswerNotSeen : answer.cause);
    const bool autoRun = w.ChAuto->isChecked();
    endBlock();
    if (!autoRun) {
        // By hand: the pointer has moved on; "下一条" goes on with the next record.
        Messages::show(recordSentWithoutAnswerMessage(w.CurRecordRow - 1, answer.cause), MsgIcon::Critical);
    }
    if (w.isMinimized())
        w.showNormal();
    return SubmitOutcome::SentFaulty;
}

SubmitOutcome SubmitCommand::notSubmitted(const QString& cause)
{
    unmarkRecordSent();
    failureCause_ = cause;
    w.FailReason.clear();
    if (!w.ChAuto->isChecked()) {
        // By hand: the record stays the current one; the user fills it again or gives up.
        Messages::show(recordNotSubmittedMessage(w.CurRecordRow, cause), MsgIcon::Critical);
        w.CmdTry->setEnabled(true);
        w.CmdFill->setEnabled(!tag(w.CmdTry).isEmpty() && tag(w.ChMul).isEmpty());
        w.ChIE->setEnabled(true);
    }
    if (w.isMinimized())
        w.showNormal();
    return SubmitOutcome::NotSubmitted;
}

SubmitAnswer SubmitCommand::waitForAnswer(PageBrowser* browser, int loadsBefore, bool pauseFirst)
{
    if (pauseFirst)
        pause(kAnswerPauseSeconds);
    // A page that went away before its requests could be read: a load begun tells that the
    // record left.
    if (!browser || pageWatch_.pageLost()) {
        awaited_.clear();
        const bool sent =
            browser && (browser->loadsStarted() != loadsBefore
                        || judgeRecordSend(browser->requestTraffic(), awaitedValues_, awaitedForms_).sent());
        return {SubmitAnswer::Kind::PageGone, QString(), true, sent};
    }
    SubmitAnswer answer = awaitSubmitAnswer(*browser, loadsBefore, answerWaitSeconds, awaitedValues_, awaitedForms_);
    awaited_.clear();
    anotherFormPosted_ = answer.anotherFormPosted;
    anotherFormLoaded_ = answer.anotherFormLoaded;
    // Every request that carried the record has ended (or its limit has passed): the stop
    // cuts no send off, and windows the page opened meanwhile are closed.
    browser->stop();
    browser->endRequestWatch();
    return answer;
}

bool SubmitCommand::recordInFlight()
{
    if (!awaited_ || awaited_->pageGone() || !awaited_->isAlive())
        return false;
    if (awaited_->loadsStarted() != awaitedLoadsBefore_)
        return awaited_->isBusy();
    return recordRequestOpen(awaited_->requestTraffic(), awaitedValues_, awaitedForms_);
}

QString SubmitCommand::choiceLost()
{
    PageFill pageFill(w);
    pageFill.run().pause = pause;
    const RowOutcome outcome = pageFill.KeepRecordOnPage();
    fieldsWritten_ = pageFill.run().fieldsWritten;
    // A window that is gone is found by the click that follows.
    if (outcome != RowOutcome::ValueNotPlaced)
        return QString();
    return unplacedValueCause(pageFill.run().unplaced);
}

void SubmitCommand::checkFieldsSent(const SubmitAnswer& answer)
{
    if (!answer.carried)
        return;
    sentOtherwise_ = ffill::fieldsSentOtherwise(*answer.carried, fieldsWritten_);
    if (sentOtherwise_.isEmpty())
        return;
    // A run names the fields and stops after the record (FillRun); by hand the box says so now.
    if (!w.ChAuto->isChecked())
        Messages::show(fieldsSentOtherwiseMessage(w.CurRecordRow, sentOtherwise_), MsgIcon::Exclamation);
}

bool SubmitCommand::recordJudgedResult(const QString& previousReason, bool mayRetry)
{
    // The national volunteer site (customised site 7, first station) judges the answer page.
    const VolunteerPerson& person = w.sites->Person;
    if (CheckSubmitResult(w.PageBrowser, 0, person.VolTrueName, person.VolUserName, w.FailReason)) {
        recordVolunteerSuccess(w);
    } else {
        if (mayRetry && w.FailReason.contains(kSelectionWord)) {
            const SelectionFailureStep step = selectionFailureStep(previousReason, w.FailReason);
            w.FailReason = step.reason;
            if (step.retry) {
                // The same record stays current (the end block adds the 1 again) and keeps the
                // counted reason, so that the fill command submits it once more.
                --w.CurRecordRow;
                return true;
            }
        }
        recordVolunteerFailure(w, w.FailReason);
    }
    resetPageAfterResult();
    return false;
}

void SubmitCommand::resetPageAfterResult()
{
    // A page that showed nothing known is opened afresh.
    if (w.FailReason == kUnknownSubmitError) {
        Dispatcher::press(w.CmdOpen);
        return;
    }
    // Any other answer is refreshed into the form again, its links locked but the
    // registration link, and initialised. The refresh loads the page's address afresh: a
    // reload of an answer to a posted form would post the registration once more.
    if (PageBrowser* browser = w.PageBrowser) {
        browser->navigate(browser->locationUrl());
        pageWait(*browser, kAnswerWaitSeconds);
    }
    SiteLogins(w).lockLinksAtOpen();
    Dispatcher::press(w.CmdInit);
}

SubmitOutcome SubmitCommand::pageClosedExit()
{
    unmarkRecordSent();
    Messages::beep();
    if (externalMode()) {
        startExternalBrowser(w);
        pause(3);
    }
    Messages::show(kPageClosedMessage, MsgIcon::Critical);
    w.ChIE->setEnabled(true);
    if (w.isMinimized())
        w.showNormal();
    w.AutoRunActive = false;
    return SubmitOutcome::PageLost;
}

void SubmitCommand::endBlock()
{
    const bool autoRun = w.ChAuto->isChecked();
    if (!autoRun)
        w.CmdNext->setEnabled(true);
    ++w.CurRecordRow;
    // A record to be submitted again (a selection that failed) takes its mark back; after the
    // last record nothing is left to go on from.
    keepRecordsSentBefore(w, w.CurRecordRow);
    markedSent_ = false;
    if (!tag(w.ChMul).isEmpty()) {
        w.CmdTry->setEnabled(true);
        w.CmdNext->setEnabled(false);
        w.CmdFill->setEnabled(false);
        w.ChAuto->setEnabled(false);
        Dispatcher::setChecked(w.ChAuto, false);
    } else if (!autoRun) {
        w.CmdTry->setEnabled(true);
    }
    if (!w.ChAuto->isChecked())
        w.ChIE->setEnabled(true);
}

} // namespace ffill
