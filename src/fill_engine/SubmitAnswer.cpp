#include "fill_engine/SubmitAnswer.h"

#include <QElapsedTimer>

#include "common/MessageService.h"
#include "common/Waits.h"
#include "fill_engine/RecordFailure.h"
#include "fill_engine/RecordSend.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {

constexpr int kAnswerPollMs = 50;
// How long a page is given to hear that the browser refused its submission.
constexpr int kRefusalNoticeMs = 300;
// How long an answer in place waits for the texts of the record's requests' answers that are
// still being read.
constexpr qint64 kAnswerTextWaitMs = 1000;

bool answerTextPending(const QList<PageRequest>& requests)
{
    for (const PageRequest& r : requests) {
        if (r.answerPending)
            return true;
    }
    return false;
}

SubmitAnswer faulty(const QString& cause, bool unseen, int httpStatus = 0)
{
    SubmitAnswer answer{SubmitAnswer::Kind::Faulty, cause, unseen};
    answer.httpStatus = httpStatus;
    return answer;
}

// The answer that a load of the page brought.
SubmitAnswer loadedAnswer(const PageLoad& load)
{
    const QString failure = answerFailure(load);
    if (failure.isEmpty())
        return {SubmitAnswer::Kind::Answered, QString(), false};
    return faulty(failure, load.httpStatus == 0, load.httpStatus);
}

// A page that raised an alert since the click may go on after its closing (a step back to the
// form): a load that begins within a moment is the answer's too.
void followLoadAfterAlert(PageBrowser& browser, double restSeconds)
{
    bool alerted = false;
    for (const PageDialog& dialog : browser.dialogsSinceWatch())
        alerted = alerted || dialog.type == QLatin1String("alert");
    if (!alerted)
        return;
    const int loads = browser.loadsStarted();
    if (waitUntil([&] { return browser.loadsStarted() != loads || browser.isBusy(); }, int(kAnswerSettleMs),
                  kAnswerPollMs / 2))
        pageWait(browser, restSeconds, 0);
}

void traceSend(const QString& request)
{
    Messages::trace(QStringLiteral("send"), request);
}

SubmitAnswer nothingSent(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms)
{
    SubmitAnswer answer;
    answer.anotherFormPosted = postedAnotherForm(traffic, values, forms);
    return answer;
}

// Whether a load that began after the click, with nothing of the record seen sent, was the
// browser's submission of another form of the page alone, as the page's requests tell after
// the load (the embedded browser keeps the log of the document that left, the external one
// its network account).
bool loadOfAnotherForm(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms)
{
    return traffic.known && !judgeRecordSend(traffic, values, forms).sent()
           && postedAnotherForm(traffic, values, forms);
}

// A load that ended without a document was a submission the browser refused (its security
// policy's form-action): the network says so, or the page's request log, which hears of the
// refusal a moment later.
bool submissionRefused(PageBrowser& browser, const PageLoad& load)
{
    if (load.refused)
        return true;
    const auto refused = [&] {
        for (const PageRequest& r : browser.requestTraffic().requests) {
            if (r.kind == PageRequest::Kind::Navigation && !r.started && r.ended())
                return true;
        }
        return false;
    };
    return waitUntil(refused, kRefusalNoticeMs, kAnswerPollMs / 2);
}

} // namespace

SubmitAnswer awaitSubmitAnswer(PageBrowser& browser, int loadsBefore, double limitSeconds, const QStringList& values,
                               const RecordForms& forms)
{
    WaitWakeUp wakeUp;
    QObject::connect(&browser, &PageBrowser::loadStateChanged, &wakeUp, &WaitWakeUp::wake);
    // Only a load begun after the click is the click's: a page still loading when it came has
    // sent nothing by that.
    const auto loadBegan = [&] { return browser.loadsStarted() != loadsBefore; };
    const auto gone = [&] { return browser.pageGone() || !browser.isAlive(); };

    QElapsedTimer clock;
    clock.start();
    const qint64 limitMs = qMax<qint64>(0, qint64(limitSeconds * 1000.0));
    const qint64 dialogsAtStart = browser.dialogMilliseconds();
    const auto spent = [&] { return clock.elapsed() - (browser.dialogMilliseconds() - dialogsAtStart); };
    bool sent = false;
    // The request last seen carrying the record: a send once seen is never taken back, also
    // when a later load, history change or redirect leaves the page's log without it.
    std::optional<PageRequest> carried;
    // Every request that carried the record as last seen (the page's log of a document that
    // was left tells of them no more).
    QList<PageRequest> recordRequests;
    const auto withRequests = [&](SubmitAnswer answer) {
        answer.recordRequests = recordRequests;
        return answer;
    };
    QElapsedTimer answerTextClock;
    // Whether the page sent the record by what it still tells (the external browser keeps the
    // network's account of a window that closed).
    const auto seenSent = [&] {
        return sent || loadBegan() || judgeRecordSend(browser.requestTraffic(), values, forms).sent();
    };
    while (!shutdownRequested()) {
        if (gone())
            return {SubmitAnswer::Kind::PageGone, QString(), true, seenSent()};
        if (loadBegan()) {
            // The answer is a page: its load, within what is left of the limit.
            const double rest = double(qMax<qint64>(0, limitMs - spent())) / 1000.0;
            pageWait(browser, rest, 0);
            followLoadAfterAlert(browser, double(qMax<qint64>(0, limitMs - spent())) / 1000.0);
            if (gone())
                return {SubmitAnswer::Kind::PageGone, QString(), true, true};
            const PageLoad load = browser.lastLoad();
            if (load.withinDocument) {
                // A history change or a jump within the page is no answer, nor a send: the
                // page's requests go on deciding.
                loadsBefore = browser.loadsStarted();
                continue;
            }
            if (load.noDocument && submissionRefused(browser, load)) {
                if (!sent) {
                    traceSend(QStringLiteral("none: the browser refused the submission"));
                    return {};
                }
                // The page's own load after the record left was refused or brought no
                // document (a history change, a jump within the page): the record's request
                // is followed on.
                loadsBefore = browser.loadsStarted();
                continue;
            }
            if (!sent) {
                if (loadOfAnotherForm(browser.requestTraffic(), values, forms)) {
                    traceSend(QStringLiteral("none: the load posted another form of the page"));
                    SubmitAnswer answer;
                    answer.anotherFormPosted = answer.anotherFormLoaded = true;
                    return answer;
                }
                traceSend(QStringLiteral("a load of the page"));
            }
            return withRequests(loadedAnswer(load));
        }
        const PageTraffic traffic = browser.requestTraffic();
        const RecordSendVerdict verdict = judgeRecordSend(traffic, values, forms);
        if (verdict.sent()) {
            if (!sent)
                traceSend(describeRequest(traffic.requests.at(verdict.send)) + QStringLiteral(": ")
                          + QString::fromLatin1(verdict.rule));
            sent = true;
            carried = traffic.requests.at(verdict.send);
            recordRequests.clear();
            for (int i : verdict.carrying)
                recordRequests.append(traffic.requests.at(i));
        } else if (sent && traffic.known) {
            // The page no longer tells of the request that carried the record: answered when
            // it had its answer; otherwise the site may have the record, and it is not sent
            // again.
            Messages::trace(QStringLiteral("answer"), QStringLiteral("the page no longer tells of the record's request; "
                                                                     "the send stands"));
            if (carried && carried->ended() && carried->status < 400 && carried->failure.isEmpty()) {
                SubmitAnswer answered{SubmitAnswer::Kind::Answered, QString(), false};
                answered.carried = carried;
                return withRequests(answered);
            }
            return withRequests(faulty(kInPlaceAnswerMissing, true));
        }
        switch (verdict.state) {
        case RecordSendVerdict::State::NothingSent:
            return nothingSent(traffic, values, forms);
        case RecordSendVerdict::State::Answered:
        case RecordSendVerdict::State::Faulty: {
            // The site's verdict may be in the texts of the answers still being read.
            if (answerTextPending(recordRequests)) {
                if (!answerTextClock.isValid())
                    answerTextClock.start();
                if (answerTextClock.elapsed() < kAnswerTextWaitMs)
                    break;
            }
            if (verdict.state == RecordSendVerdict::State::Faulty) {
                if (verdict.errorStatus > 0)
                    return withRequests(faulty(inPlaceErrorStatus(verdict.errorStatus), false, verdict.errorStatus));
                return withRequests(faulty(inPlaceConnectionFailure(verdict.failure), true));
            }
            SubmitAnswer answered{SubmitAnswer::Kind::Answered, QString(), false};
            answered.carried = traffic.requests.at(verdict.send);
            return withRequests(answered);
        }
        case RecordSendVerdict::State::Awaited:
            break;
        }
        if (spent() >= limitMs)
            break;
        waitUntil(loadBegan, kAnswerPollMs, kAnswerPollMs, &wakeUp);
    }
    // The limit passed with the record's requests still open (or the page never told): it may
    // have reached the site, so it counts as sent.
    if (!shutdownRequested())
        browser.stop();
    return withRequests(faulty(kInPlaceAnswerMissing, true));
}

} // namespace ffill
