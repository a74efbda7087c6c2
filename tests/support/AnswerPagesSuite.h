#pragma once
// Auto-submit runs over a sign-up form answered as web applications answer it
// (AnswerPages.h), the same in both browsers, on the busy-page suite's window and road to a
// run: a record the site refuses is named in the closing box with the site's message, counted
// apart and never posted again; every other record is posted once. The embedded and the
// external browser's test programs each hold a suite of their own built on it.
#include "support/BusyPagesSuite.h"

namespace ffill::test {

class AnswerPagesSuite : public BusyPagesSuite {
protected:
    // The suite's window and server, with the answer pages served too.
    static void startAnswerSuite(Browser browser);

    // The four applications' ways (the form again with the values and an error, or emptied
    // with an error; accepted posts redirected, or the form emptied with a success message),
    // the django model's in a frame as well: of ten records, the eighth repeats the third's
    // login, the site refuses it, the closing box names its row and message and counts it
    // apart, and each record is posted once.
    static void expectTheRefusedRecordIsNamedAndCountedApart();
    // The same run over the other ways sites refuse: a redirect back to the form with the
    // error flashed, the page's alert followed by a step back, a message a script shows in
    // place after its post (the error class on the message's icon, on a GBK page) or after a
    // fetch, a check with the server that carries the record's values followed by a refusal
    // in place (nothing posted), the form again answered 422, and Icinga Web's answer in the
    // form's place (the list of users, whose note for screen readers only is marked a warning,
    // taken; an error list refused). The status line names the refused record until the run
    // ends.
    static void expectRefusalsAreReadWhereverTheSiteShowsThem();
    // Refusals a person reads in the site's words, the other records taken: the page's alert
    // of refusal followed by location.href to the form (its alert of thanks likewise for the
    // records taken), an alert of refusal followed by a step back (thanks and a step back for
    // the records taken), a label painted red on the page posted back, <font color=red>, a
    // Bootstrap warning alert, a box marked "msg-bad" with an error ARIA label after a JSON
    // answer, and a check that carries the record's values refused by alert() (nothing
    // posted). Then a validation plugin's note under a field shown as the fill leaves it: the
    // run stops on that record quoting the note.
    static void expectRefusalsAreReadInTheSitesWords();
    // A form that always shows an error-marked element (one visible before the click, one
    // hidden), a red counter that grows with each record, a success toast with role="alert"
    // an info alert with role="alert", and a success naming the person in red: the site takes
    // every record, the login repeated too, and every record counts as submitted.
    static void expectATakenRecordIsNeverCalledRefused();
    // The run's first record refused, or two records in a row: the run stops naming them, and
    // nothing after them is posted.
    static void expectTheFirstOrTwoInARowRefusedStopTheRun();

    // The site's verdict read where the site gives it, each form along the user's whole road
    // (the page scanned, its fields tested and confirmed, the submit element tested, the
    // workbook chosen, "自动提交", "录入"): pages given back by the server - phpMyAdmin's
    // insert with the query shown back (red literals after its success line), Request
    // Tracker's unstyled "Results" box, an unstyled ASP.NET label, the alerts "…已登记！" and
    // "…已满" followed by location.href to the form.
    static void expectTheVerdictOnAPageGivenBackIsReadByItsWords();
    // The same over the messages of front-end libraries after a JSON answer: layui's layer.msg
    // without an icon and with the crying face, Element UI's $message of type info, and
    // Element UI's $message.error, whose form the page empties by assignment after
    // "保存成功" (its rules then note every emptied field); and a JSONP answer shown above the
    // form. Wherever the site answers with JSON, its verdict decides.
    static void expectTheLibrariesMessagesAreReadByTheirWords();
    // "该手机号已登记" as an error message of Ant Design Vue, naive-ui and jQuery Validation;
    // and a run whose first record the site refuses: it stops naming it, and "录入" goes on
    // with the next record as the box says.
    static void expectTheLibrariesErrorMessagesRefuseAndARunGoesOnAfterAStop();

private:
    struct Refusal {
        const char* model;
        bool framed;
        QString message;       // as the closing box names it
        bool posted = true;    // the refused record was posted (not refused before its post)
        bool alerted = false;  // refused by the page's alert
        QString thanks = {};   // the page's alert for each record taken
        bool byTests = false;  // the script made on the page by tests and confirmations
    };
    // The user's whole road to a run over the form at `path`: the page opened and initialised,
    // the login and the name tested with typed values and confirmed, the submit element tested
    // and confirmed, the workbook of `records` chosen, "自动提交" ticked and "录入" clicked.
    static void runByTests(const QString& path, const QString& book, const QList<CellInput>& records);
    static void expectRefused(const Refusal& refusal);
};

} // namespace ffill::test
