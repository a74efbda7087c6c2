#pragma once
// The submit command "提 交": clicks the element of the script's submit row, waits (bounded)
// for the answer and moves the record pointer CurRecordRow on. The user presses it after a
// fill by hand; the auto-submit run presses it once per record.
//
// The click has sent the record once a load of the page began after it, or a request that
// carries the record left (RecordSend.h: the page's own polls and background traffic are no
// send); its answer is that load ending, or every such request answered and the page settled
// (SubmitAnswer.h). Before the click, every field the fill wrote must still hold the record's
// value (FieldReadBack.h). A record that was sent is never sent again by the program on its
// own: when its answer carries an HTTP error status, fails or does not come within the limit,
// the pointer still moves past it and the command says so (Sent with a fault). Only a click that sent nothing - no element, the
// browser's validation refused the form, no request left - leaves the pointer on the record.
// A page that is gone when the command would click (the embedded page's renderer ended, or no
// external window shows the target page) is reported and the pointer stays, so that the record
// is submitted again once the page is back. On the generic site an answer that gives the form
// back with an error it did not show before, an error shown in place, an answer of a client
// error status with the form or an error, or the page's alert before it goes back to the form,
// has turned the record away (TurnedAway.h): the pointer moves past it and the status line
// names it. A click that sent nothing while the page shows an error message of its own says
// the page's words.
//
// How far the records have been sent is kept on the disk (RecordsSent.h) from the moment a
// record's click goes out, so that a new start after the program was killed while the answer
// was awaited goes on after that record; a record that then was not sent takes its mark back.
#include <functional>
#include <optional>

#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QStringList>

#include "common/Dispatcher.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/SentFields.h"
#include "fill_engine/SubmitAnswer.h"
#include "fill_engine/SubmitTarget.h"
#include "fill_engine/TurnedAway.h"
#include "page_host/PageDocument.h"

namespace ffill {

class FFill;
class ScriptGrid;

// The script row that is submitted (see submitRowOf); -1 when the script has none.
int submitRowOfGrid(const ScriptGrid& grid);
class PageWatch;

enum class SubmitOutcome {
    Refused,    // a try-fill runs: only a beep
    Submitted,     // clicked, sent, answered; pointer moved on
    NotSubmitted,  // nothing was sent (failureCause() says why), the pointer stays
    SentFaulty,    // sent, but its answer was an error or never came (failureCause() says
                   // which); the pointer moved past it, the record is not to be sent again
    PageLost,      // no page to submit: the page-closed message was shown, the pointer stays
    TurnedAway,    // sent, and the site answered with the form again and its error
                   // (failureCause() holds the site's message, TurnedAway.h); the pointer
                   // moved past it, the record is not to be sent again
};

class SubmitCommand {
public:
    SubmitCommand(FFill& window, PageWatch& pageWatch);

    // The pause after the click, and the limit of the answer wait, in seconds.
    static constexpr double kAnswerPauseSeconds = 1;
    static constexpr double kAnswerWaitSeconds = 60;

    // The user's click or a press by the fill command (same stack, disabled or not).
    SubmitOutcome CmdSubmit_Click(Origin origin = Origin::Code);

    // The pause after the click before the answer is waited for: WaitSeconds in the program;
    // the benchmark puts its own in to measure it.
    std::function<void(double seconds)> pause = WaitSeconds;
    // The limit of the answer wait, in seconds (kAnswerWaitSeconds; tests shorten it).
    double answerWaitSeconds = kAnswerWaitSeconds;
    // Why the last submission did not count (NotSubmitted) or had a faulty answer (SentFaulty).
    QString failureCause() const { return failureCause_; }
    // The fields that the last submission's request carried with other values than the fill
    // wrote (SentFields.h); a submission by hand names them in a box of its own.
    const QList<FieldSentOtherwise>& fieldsSentOtherwise() const { return sentOtherwise_; }
    // Whether the answer of a submission is awaited while a request that carries its record
    // is on its way (its page still loading, or a post of it unanswered): closing the program
    // now would cut that request off.
    bool recordInFlight();

    // The limit of the external-window search.
    static constexpr double kWindowSearchSeconds = 20;

private:
    bool externalMode() const;
    SubmitOutcome submitEmbedded(int row, const QString& previousReason);
    SubmitOutcome submitExternal(int row);
    // Clicks the target with the page's requests watched from just before the click; the
    // page's load count before the click goes to `loadsBefore`. False when no element was
    // clicked.
    bool clickTarget(PageBrowser* browser, const SubmitTarget& target, int* loadsBefore);
    // The record's form against the other forms of `document` (RecordSend.h): the fields the
    // read-back found holding the record, and the controls of the forms beside the one that
    // holds the script's elements.
    RecordForms recordForms(const PageDocument& document) const;
    // The requests of `document`'s page watched from now on, and the record kept as sent.
    void watchAndMarkSent(const PageDocument& document);
    SubmitAnswer waitForAnswer(PageBrowser* browser, int loadsBefore, bool pauseFirst);
    // The click sent nothing: why, with the field that the browser's validation refused when
    // it refused the form.
    QString nothingSentCause(const PageDocument& document, const QJsonObject& locator);
    // The record was not submitted: the pointer stays; a submission by hand says why.
    SubmitOutcome notSubmitted(const QString& cause);
    // The record was sent but its answer was an error or was not seen: the pointer moves past
    // it (on the national volunteer site its status and the failed list say so); a
    // submission by hand says why.
    SubmitOutcome sentFaulty(const SubmitAnswer& answer, int site);
    // The provincial volunteer site's own submit steps in place of the click (SubmitSiteSteps.cpp),
    // the request watch begun just before their submit click (with the page's load count
    // before it in `loadsBefore`).
    void runSiteSubmitSteps(int* loadsBefore);
    // Before the click: why the record cannot be submitted because a field the fill wrote no
    // longer holds its value (the page changed it after the fill, and writing it again once did
    // not keep it); empty when all do.
    QString choiceLost();
    // The record's request, answered in place, against the fields the read-back found
    // holding the record.
    void checkFieldsSent(const SubmitAnswer& answer);
    // Judges and records the answer on the sites that allow it; true when FailReason is to be
    // kept for another submission of the same record.
    bool recordJudgedResult(const QString& previousReason, bool mayRetry = true);
    // After a recorded result: the page made ready for the next record.
    void resetPageAfterResult();
    // The page is gone: the message, the window back to normal, the run's active state ended.
    SubmitOutcome pageClosedExit();
    void endBlock();
    // On the generic site: what the form's document shows before the click, with the script's
    // elements (`clicked` the submit element) that an answer holding the form again has; after
    // an answer (taken, or of a client error status), the site's message when the answer
    // turned the record away; after a click that sent nothing, the error message the page
    // shows in place since the click (SubmitTurnedAway.cpp).
    void noteAnswerPageBefore(const PageDocument& document, const QJsonObject& clicked);
    // What was noted before the click and what the form's document shows now (read only when
    // `read`); nothing when nothing was noted. Either way the note before is used up.
    std::optional<AnswerFacts> answerPageNow(bool read = true);
    QString turnedAwayBy(const SubmitAnswer& answer);
    QString errorShownSinceClick();
    // The record was sent and turned away: the pointer moves past it, the status line and the
    // trace name row and message.
    SubmitOutcome sentTurnedAway(const QString& message);
    // The current record kept on the disk as sent (before its click), and taken back when it
    // was not submitted after all.
    void markRecordSent();
    void unmarkRecordSent();

    FFill& w;
    PageWatch& pageWatch_;
    QString failureCause_;
    bool markedSent_ = false;
    // The fields the read-back before the click found holding the record, and those the
    // record's request carried otherwise.
    QList<FieldWritten> fieldsWritten_;
    QList<FieldSentOtherwise> sentOtherwise_;
    // The page whose answer is awaited, its loads begun before the click, the record's values
    // and its form against the page's others.
    QPointer<PageBrowser> awaited_;
    int awaitedLoadsBefore_ = 0;
    QStringList awaitedValues_;
    RecordForms awaitedForms_;
    // The click sent nothing of the record but posted another form of the page.
    bool anotherFormPosted_ = false;
    // ... by a load of the page, which now shows that form's answer.
    bool anotherFormLoaded_ = false;
    // The form's document of the awaited answer, what it showed before the click and the
    // script's elements.
    PageDocument answerDocument_;
    AnswerPageBefore answerBefore_;
    QJsonArray answerElements_;
    // The verdict fields ("code=1") that each address (method and address) answered for the
    // records it accepted (AnswerJson.h).
    QHash<QString, QStringList> acceptedCodes_;
};

} // namespace ffill
