// The wait for what a submit click sent, on a page of the embedded browser: a page still
// loading when the click comes has not sent the record by that, and a post that leaves a while
// after the click (with nothing in between) is still taken as the click's.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "common/Waits.h"
#include "fill_engine/RecordSend.h"
#include "fill_engine/SubmitAnswer.h"
#include "support/BrowserHarness.h"

using namespace ffill;
using namespace ffill::test;

TEST(SubmitAnswer, APageStillLoadingSendsNothingByThatAndALatePostIsTheClicks)
{
    BrowserHarness& h = BrowserHarness::get();
    h.server->hang(QStringLiteral("/never.png"));
    h.server->setResponse(QStringLiteral("/late_post"), HttpResponse{200, {{"Content-Type", "text/plain"}}, "ok"});
    h.browser->navigate(h.server->url(QStringLiteral("/still_loading.html")));
    ASSERT_TRUE(waitUntil([&] { return h.call(QStringLiteral("getTagName"), {Locator::byId("late")}).ok; }, 10000));
    ASSERT_TRUE(h.browser->isBusy()) << "the page is still loading";

    const struct {
        const char* what;
        QString button;
        SubmitAnswer::Kind kind;
        qint64 atLeastMs;  // a still page is given the settle time before "nothing sent"
    } cases[] = {
        {"a click that sends nothing while the page loads", "nothing", SubmitAnswer::Kind::NothingSent,
         kNothingSentSettleMs},
        {"a post that leaves 1.5 s after the click", "late", SubmitAnswer::Kind::Answered, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.server->clearRequests();
        const int loadsBefore = h.browser->loadsStarted();
        // Timed from before the watch begins: the wait's times run from there, and the calls that
        // begin it and click may take a while to return on a busy machine.
        QElapsedTimer clock;
        clock.start();
        h.browser->beginRequestWatch({});
        ASSERT_TRUE(h.call(QStringLiteral("click"), {Locator::byId(c.button)}).ok);
        const SubmitAnswer answer = awaitSubmitAnswer(*h.browser, loadsBefore, 30, {});
        EXPECT_EQ(int(answer.kind), int(c.kind)) << answer.cause.toStdString();
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_LT(clock.elapsed(), kNothingSentBoundMs + 1000);
    }
    EXPECT_EQ(h.server->requestsTo(QStringLiteral("/late_post")).size(), 1);
    h.browser->stop();
    h.server->clearRules();
    h.server->addEchoPage();
}
