#pragma once
// The submit command "提 交": clicks the element of the script's submit row, waits (bounded)
// for the answer page and moves the record pointer CurRecordRow on. The user presses it after
// a fill by hand; the auto-submit run presses it once per record.
//
// A record counts as submitted only when the click found its element and an answer page
// followed that loaded; only then does the pointer move on. A click that found no element, an
// answer that never came, failed or carried an HTTP error status leaves the pointer on the
// record (a submission by hand says why; a run stops on it). A page that is gone when the
// command would click (the embedded page's renderer ended, or no external window shows the
// target page) is reported and the pointer stays, so that the record is submitted again once
// the page is back.
//
// How far the records have been sent is kept on the disk (RecordsSent.h) from the moment a
// record's click goes out, so that a new start after the program was killed while the answer
// was awaited goes on after that record; a record that then does not count takes its mark back.
#include <functional>

#include "common/Dispatcher.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/SubmitTarget.h"

namespace ffill {

class FFill;
class PageWatch;

enum class SubmitOutcome {
    Refused,    // a try-fill runs: only a beep
    Submitted,     // clicked, answered, pointer moved on
    NotSubmitted,  // no click or no answer (failureCause() says why), the pointer stays
    PageLost,      // no page to submit: the page-closed message was shown, the pointer stays
};

class SubmitCommand {
public:
    SubmitCommand(FFill& window, PageWatch& pageWatch);

    // The user's click or a press by the fill command (same stack, disabled or not).
    SubmitOutcome CmdSubmit_Click(Origin origin = Origin::Code);

    // The pause after the click before the answer is waited for: WaitSeconds in the program;
    // the benchmark puts its own in to measure it.
    std::function<void(double seconds)> pause = WaitSeconds;
    // Why the last submission did not count (NotSubmitted).
    QString failureCause() const { return failureCause_; }

    // The pause after the click, and the limit of the answer wait, in seconds.
    static constexpr double kAnswerPauseSeconds = 1;
    static constexpr double kAnswerWaitSeconds = 60;
    // The limit of the external-window search.
    static constexpr double kWindowSearchSeconds = 20;

private:
    bool externalMode() const;
    SubmitOutcome submitEmbedded(int row, const QString& previousReason);
    SubmitOutcome submitExternal(int row);
    // Clicks the target; the page's load count before the click goes to `loadsBefore`. False
    // when no element was clicked.
    bool clickTarget(PageBrowser* browser, const SubmitTarget& target, int* loadsBefore);
    void waitForAnswer(PageBrowser* browser, int loadsBefore, bool pauseFirst);
    // Why the click at `loadsBefore` got no answer page; empty when one loaded.
    QString missingAnswer(PageBrowser* browser, int loadsBefore) const;
    // The record was not submitted: the pointer stays; a submission by hand says why.
    SubmitOutcome notSubmitted(const QString& cause);
    // The provincial volunteer site's own submit steps in place of the click (SubmitSiteSteps.cpp);
    // true once they ran.
    bool runSiteSubmitSteps();
    // Judges and records the answer on the sites that allow it; true when FailReason is to be
    // kept for another submission of the same record.
    bool recordJudgedResult(const QString& previousReason, bool mayRetry = true);
    // After a recorded result: the page made ready for the next record.
    void resetPageAfterResult();
    // The page is gone: the message, the window back to normal, the run's active state ended.
    SubmitOutcome pageClosedExit();
    void endBlock();
    // The current record kept on the disk as sent (before its click), and taken back when it
    // was not submitted after all.
    void markRecordSent();
    void unmarkRecordSent();

    FFill& w;
    PageWatch& pageWatch_;
    QString failureCause_;
    bool markedSent_ = false;
};

} // namespace ffill
