// Auto-submit runs in the external browser over a sign-up form answered as web applications
// answer it: the same cases as the embedded browser's (AnswerPagesSuite.h). One window, its
// office and its browser serve the suite.
#include <gtest/gtest.h>

#include "support/AnswerPagesSuite.h"

namespace ffill {
namespace {

class ExternalAnswerPagesTest : public test::AnswerPagesSuite {
protected:
    static void SetUpTestSuite() { startAnswerSuite(Browser::External); }
};

TEST_F(ExternalAnswerPagesTest, ARecordTheSiteRefusesIsNamedAndCountedApartAndTheRunGoesOn)
{
    expectTheRefusedRecordIsNamedAndCountedApart();
}

TEST_F(ExternalAnswerPagesTest, RefusalsAreReadWhereverTheSiteShowsThem)
{
    expectRefusalsAreReadWhereverTheSiteShowsThem();
}

TEST_F(ExternalAnswerPagesTest, TheSitesWordsDecideAndAFieldsNoteIsQuoted)
{
    expectRefusalsAreReadInTheSitesWords();
}

TEST_F(ExternalAnswerPagesTest, ErrorsShownBeforeAndSuccessMessagesCountEveryRecordAndStopsOnRefusals)
{
    expectATakenRecordIsNeverCalledRefused();
    expectTheFirstOrTwoInARowRefusedStopTheRun();
}

TEST_F(ExternalAnswerPagesTest, VerdictOnAPageGivenBackIsReadByItsWords)
{
    expectTheVerdictOnAPageGivenBackIsReadByItsWords();
}

TEST_F(ExternalAnswerPagesTest, VerdictInALibrarysMessageIsReadByItsWords)
{
    expectTheLibrariesMessagesAreReadByTheirWords();
}

TEST_F(ExternalAnswerPagesTest, VerdictInALibrarysErrorMessageRefusesAndARunGoesOnAfterAStop)
{
    expectTheLibrariesErrorMessagesRefuseAndARunGoesOnAfterAStop();
}

} // namespace
} // namespace ffill
