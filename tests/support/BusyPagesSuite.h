#pragma once
// Auto-submit runs over the busy form (fixtures/busy_form.html, busy_framed.html), the same in
// both browsers: the suite's window, its office and the server, the user's road to a run, and
// the checks of what the server received per record. The embedded and the external browser's
// test programs each hold a suite of their own built on it.
#include <functional>

#include <QString>

#include "support/OfficeWindow.h"

namespace ffill::test {

class BusyPagesSuite : public OfficeWindowSuite {
protected:
    enum class Browser { Embedded, External };
    static constexpr int kRecords = 10;

    // The window on the busy form, its office and the server's answers; the runs go to
    // `browser`.
    static void startSuite(Browser browser);
    // The window idle, the boxes of a run unticked.
    void SetUp() override;

    // The user opens the page (typing its address; in the external browser with "外置IE"
    // ticked and Enter), chooses the workbook `book` of kRecords records (the record numbered
    // `withoutPhone` without a phone), loads the script and initialises the page (with
    // "多框架型" ticked when `frames`), then runs every record.
    static void run(const QString& path, const QString& book, int withoutPhone = 0, bool frames = false);
    // The same road with the workbook `book` of `records` and the script `script`.
    static void runOver(const QString& path, const QString& book, const QList<CellInput>& records,
                        const QStringList& script, bool frames = false);
    // The road up to the run: the page opened, the workbook chosen, the script loaded and the
    // page initialised. `onPage` runs right after the page opened (the user's element tests),
    // before the workbook and the script.
    static void prepareRun(const QString& path, const QString& book, const QList<CellInput>& records,
                           const QStringList& script, bool frames = false,
                           const std::function<void()>& onPage = {});

    // A page that keeps a long poll open, one that checks with its server for a while before
    // it posts, and one that fills the city list again after the city was chosen: every record
    // is posted once and right, none is stopped, and a record takes about the time of its own
    // answer.
    static void expectTalkingPagesGetEveryRecordOnce();
    // A page that polls every 300 ms and whose own script refuses the last record (no phone):
    // every record before it is posted once; the run stops on it naming its row, and it stays
    // the current record. The poll is never taken for a send.
    static void expectARefusedRecordStopsTheRun();
    // A select whose list the page fills again at every choice never holds the record's city:
    // the run stops on the first record naming row, field and value, and nothing is posted.
    static void expectASelectThatNeverHoldsItsChoiceStopsTheRecord();
    // A form in a frame of the page's own origin, and a form that posts into a frame, each
    // answered two seconds later by a server that keeps nothing of a client that went away:
    // every record is kept once.
    static void expectPostsIntoFramesAreKept();
    // Records sent in ways that show no value of them as a plain field: a post to a handler the
    // page asked on load with the record as JSON inside a field, a script tag (JSONP), a post
    // 2.5 s after the click with nothing shown before, a post answered "204 No Content" (each
    // record within a second or so of its answer), a form whose city lists the page asks for
    // 0.4 s after its load, and a post into a new window: every record is received once and
    // right (the new window's post with its body), the run never stops.
    static void expectEveryWayOfSendingIsCountedOnce();
    // Clicks that send no record although the page talks to its server: a click-tracking
    // beacon before the page refuses the last record (no phone), a check of the phone with the
    // server that refuses the last record in place, a form whose submission the page's
    // security policy forbids, and a page whose own check refuses the last record with a
    // message under its field. The refused record is not counted, the run stops on it naming
    // its row (and the page's message when it shows one), and every record before it is
    // received once.
    static void expectClicksThatSentNothingStopOnTheirRecord();
    // Submissions into another window: a form posting into a window of its own name, a new
    // window's submission that the page's script makes 2.5 s after the click, a window the
    // page's script opens to post into, and a post made once the page's confirm() was answered
    // OK: every record is received once with its body and counted, the run never stops, and
    // no window is left open by them.
    static void expectSubmissionsIntoOtherWindowsArePostedOnce();
    // A handler that answers everything, polled by the page's clock, that also saves the
    // record (another action, the record's fields): every record is received once and the run
    // never stops; by hand with "不打开网页" ticked and the submit button tested first (a save
    // of the empty form), "录入", then "提 交" once the clock has polled again, eight records
    // are each received once and none is refused.
    static void expectAHandlerThatPollsAndSavesGetsEveryRecordOnce();
    // A form posted as JSON by a dedicated worker, and by a shared worker, and a form posted by
    // script to the page's own address that then changes its history (pushState,
    // replaceState), jumps within itself and loads its new address: eight records each
    // received once and counted, the run never stops.
    static void expectWorkersAndHistoryChangesAreCountedOnce();

    // A form on a GBK page filled with Chinese values only, posting url-encoded in the page's
    // place, and posting multipart with a file into a frame beside it (bodies the browser does
    // not hand over): every record is received once and right, the run never stops.
    static void expectGbkAndMultipartPostsAreCountedOnce();

    // Check boxes keyed by id, by name and by place, their cells saying 是 and 否, or marked √
    // and × (the one by name starts ticked), and a box "已缴费" whose cells say 已缴 and 未缴:
    // every box of every record is posted as its cell says, ticked exactly where 是, √ or 已缴.
    static void expectCheckBoxesFollowTheirCells();
    // A run of `records` with the documented pauses skipped (as the run benchmark skips them)
    // over a small form: every record posted once. Answers how long the run took, in ms.
    static qint64 runFastOver(int records);
    // The browser the suite's runs go to.
    static Browser browser() { return browser_; }
    // The page windows besides the one the run works in: the external browser's other page
    // windows, or the embedded browser's top-level windows besides the program's own.
    static int otherPageWindows();

    // The workbook's file name: the external runs' have a prefix of their own.
    static QString bookName(const QString& name);

private:

    static inline Browser browser_ = Browser::Embedded;
};

} // namespace ffill::test
