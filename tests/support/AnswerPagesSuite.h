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
    // A form that always shows an error-marked element (one visible before the click, one
    // hidden) and an answer shown in place by script count every record as submitted, the
    // in-place refusal included.
    static void expectErrorsShownBeforeHiddenOrInPlaceCountEveryRecord();
    // The run's first record refused, or two records in a row: the run stops naming them, and
    // nothing after them is posted.
    static void expectTheFirstOrTwoInARowRefusedStopTheRun();
};

} // namespace ffill::test
