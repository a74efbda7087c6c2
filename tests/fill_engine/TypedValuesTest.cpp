// Auto-submit runs over forms that work on what a person types (see TypedValuesSuite.h), in the
// embedded browser. One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include "support/TypedValuesSuite.h"

namespace ffill {
namespace {

class TypedValuesTest : public test::TypedValuesSuite {
protected:
    static void SetUpTestSuite() { startTypedSuite(Browser::Embedded); }
};

TEST_F(TypedValuesTest, TotalsThePageComputesOnKeyupArePostedRight)
{
    expectTotalsComputedOnKeyupArePostedRight();
}

TEST_F(TypedValuesTest, AWeightThePageTakesThePointOutOfStopsItsRecordBeforeTheClick)
{
    expectAWeightThePageTakesThePointOutOfStopsItsRecord();
}

TEST_F(TypedValuesTest, AnIdThePageTakesTheCheckLetterOutOfStopsItsRecordBeforeTheClick)
{
    expectAnIdThePageTakesTheCheckLetterOutOfStopsItsRecord();
}

TEST_F(TypedValuesTest, AmountsInThePagesOwnFormatAreSentOnceWithoutStop)
{
    expectAmountsInThePagesFormatAreSentWithoutStop();
}

TEST_F(TypedValuesTest, ADateTheMaskRegroupsStopsItsRecordBeforeTheClick)
{
    expectADateTheMaskRegroupsStopsItsRecord();
}

TEST_F(TypedValuesTest, AmountsPostedAsJsonNumbersAreSentOnceWithoutStop)
{
    expectAmountsPostedAsJsonNumbersAreSentWithoutStop();
}

TEST_F(TypedValuesTest, DatesOfAnElementUiPickerReachThePagesModelAndArePosted)
{
    expectDatesOfAnElementUiPickerArePosted();
}

TEST_F(TypedValuesTest, AFieldThePageDidNotSendStopsTheRunAfterItsRecordOnce)
{
    expectAFieldThePageDidNotSendStopsTheRunAfterItsRecord();
}

TEST_F(TypedValuesTest, AFieldThePageDidNotSendIsNamedAfterASubmissionByHand)
{
    expectAFieldThePageDidNotSendIsNamedAfterASubmissionByHand();
}

} // namespace
} // namespace ffill
