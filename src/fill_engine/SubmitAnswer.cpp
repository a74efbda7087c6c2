#include "fill_engine/SubmitAnswer.h"

#include <QElapsedTimer>

#include "common/Waits.h"
#include "fill_engine/RecordFailure.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {

constexpr int kSendPollMs = 20;
constexpr int kAnswerPollMs = 50;
constexpr int kLoadGraceMs = 100;

SubmitAnswer faulty(const QString& cause, bool unseen)
{
    return {SubmitAnswer::Kind::Faulty, cause, unseen};
}

// The answer that a load of the page brought.
SubmitAnswer loadedAnswer(const PageLoad& load)
{
    const QString failure = answerFailure(load);
    if (failure.isEmpty())
        return {SubmitAnswer::Kind::Answered, QString(), false};
    return faulty(failure, load.httpStatus == 0);
}

} // namespace

SubmitAnswer inPlaceAnswer(const PageTraffic& traffic, qint64 answeredForMs)
{
    if (traffic.errorStatus > 0)
        return faulty(inPlaceErrorStatus(traffic.errorStatus), false);
    if (!traffic.failure.isEmpty())
        return faulty(inPlaceConnectionFailure(traffic.failure), true);
    if (answeredForMs < 0)
        return {};
    // A page that cannot tell whether its document changes is given the settle time itself.
    const qint64 quiet = traffic.quietMs < 0 ? answeredForMs : traffic.quietMs;
    if (quiet >= kAnswerSettleMs || answeredForMs >= kAnswerSettleLimitMs)
        return {SubmitAnswer::Kind::Answered, QString(), false};
    return {};
}

SubmitAnswer awaitSubmitAnswer(PageBrowser& browser, int loadsBefore, double limitSeconds)
{
    WaitWakeUp wakeUp;
    QObject::connect(&browser, &PageBrowser::loadStateChanged, &wakeUp, &WaitWakeUp::wake);
    const auto loadBegan = [&] { return browser.loadsStarted() != loadsBefore || browser.isBusy(); };
    const auto gone = [&] { return browser.pageGone() || !browser.isAlive(); };

    // Did the click send anything? A load tells at once; the page's requests show up a little
    // after the click.
    const bool sent = waitUntil([&] { return loadBegan() || gone() || browser.requestsSent() > 0; },
                                kSendWindowMs, kSendPollMs, &wakeUp);
    if (gone())
        return {SubmitAnswer::Kind::PageGone, QString(), true, loadBegan() || browser.requestsSent() > 0};
    if (!sent)
        return {};
    // A navigation's request is seen a moment before its load begins: the load is given that
    // moment before the page is asked about its requests (a page that begins to navigate away
    // may leave the question unanswered).
    if (!loadBegan())
        waitUntil(loadBegan, kLoadGraceMs, kSendPollMs, &wakeUp);

    QElapsedTimer clock;
    clock.start();
    const qint64 limitMs = qMax<qint64>(0, qint64(limitSeconds * 1000.0));
    const qint64 dialogsAtStart = browser.dialogMilliseconds();
    const auto spent = [&] { return clock.elapsed() - (browser.dialogMilliseconds() - dialogsAtStart); };
    QElapsedTimer answered;
    while (!shutdownRequested()) {
        if (gone())
            return {SubmitAnswer::Kind::PageGone, QString(), true, true};
        if (loadBegan()) {
            // The answer is a page: its load, within what is left of the limit.
            const double rest = double(qMax<qint64>(0, limitMs - spent())) / 1000.0;
            pageWait(browser, rest, 0);
            if (gone())
                return {SubmitAnswer::Kind::PageGone, QString(), true, true};
            return loadedAnswer(browser.lastLoad());
        }
        const PageTraffic traffic = browser.requestTraffic();
        if (traffic.pending > 0)
            answered.invalidate();
        else if (!answered.isValid())
            answered.start();
        const SubmitAnswer verdict = inPlaceAnswer(traffic, answered.isValid() ? answered.elapsed() : -1);
        if (verdict.kind != SubmitAnswer::Kind::NothingSent)
            return verdict;
        if (spent() >= limitMs)
            break;
        waitUntil(loadBegan, kAnswerPollMs, kAnswerPollMs, &wakeUp);
    }
    browser.stop();
    return faulty(kInPlaceAnswerMissing, true);
}

} // namespace ffill
