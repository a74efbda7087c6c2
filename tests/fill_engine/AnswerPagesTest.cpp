// Auto-submit runs over a sign-up form answered as web applications answer it: a record the
// site refuses (the form given back with the site's error, through a redirect too, the page's
// alert and a step back, an error shown in place, a 422) is named in the status line and the
// closing box and counted apart, never posted again, and the run goes on; errors shown before
// the click, hidden ones, a red counter and success or info messages with role="alert" count
// every record; the run's first record refused, or two in a row, stop the run; the site's
// verdict is read where it gives it (its JSON answer, every text it newly shows by its words, a
// library's type of message). One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include "support/AnswerPagesSuite.h"

namespace ffill {
namespace {

class AnswerPagesTest : public test::AnswerPagesSuite {
protected:
    static void SetUpTestSuite() { startAnswerSuite(Browser::Embedded); }
};

TEST_F(AnswerPagesTest, ARecordTheSiteRefusesIsNamedAndCountedApartAndTheRunGoesOn)
{
    expectTheRefusedRecordIsNamedAndCountedApart();
}

TEST_F(AnswerPagesTest, RefusalsAreReadWhereverTheSiteShowsThem)
{
    expectRefusalsAreReadWhereverTheSiteShowsThem();
}

TEST_F(AnswerPagesTest, TheSitesWordsDecideAndAFieldsNoteIsQuoted)
{
    expectRefusalsAreReadInTheSitesWords();
}

TEST_F(AnswerPagesTest, ATakenRecordIsNeverCalledRefused)
{
    expectATakenRecordIsNeverCalledRefused();
}

TEST_F(AnswerPagesTest, TheFirstRecordOrTwoInARowRefusedStopTheRun)
{
    expectTheFirstOrTwoInARowRefusedStopTheRun();
}

TEST_F(AnswerPagesTest, VerdictOnAPageGivenBackIsReadByItsWords)
{
    expectTheVerdictOnAPageGivenBackIsReadByItsWords();
}

TEST_F(AnswerPagesTest, VerdictInALibrarysMessageIsReadByItsWords)
{
    expectTheLibrariesMessagesAreReadByTheirWords();
}

TEST_F(AnswerPagesTest, VerdictInALibrarysErrorMessageRefusesAndARunGoesOnAfterAStop)
{
    expectTheLibrariesErrorMessagesRefuseAndARunGoesOnAfterAStop();
}

} // namespace
} // namespace ffill
