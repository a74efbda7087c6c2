// Auto-submit runs over forms that work on what a person types (see TypedValuesSuite.h), in the
// external browser. One window, its office and its browser serve the suite.
#include <gtest/gtest.h>

#include "support/TypedValuesSuite.h"

namespace ffill {
namespace {

class TypedValuesExternalTest : public test::TypedValuesSuite {
protected:
    static void SetUpTestSuite() { startTypedSuite(Browser::External); }
};

TEST_F(TypedValuesExternalTest, TotalsThePageComputesOnKeyupArePostedRight)
{
    expectTotalsComputedOnKeyupArePostedRight();
}

TEST_F(TypedValuesExternalTest, AWeightThePageTakesThePointOutOfStopsItsRecordBeforeTheClick)
{
    expectAWeightThePageTakesThePointOutOfStopsItsRecord();
}

TEST_F(TypedValuesExternalTest, AnIdThePageTakesTheCheckLetterOutOfStopsItsRecordBeforeTheClick)
{
    expectAnIdThePageTakesTheCheckLetterOutOfStopsItsRecord();
}

TEST_F(TypedValuesExternalTest, AmountsInThePagesOwnFormatAreSentOnceWithoutStop)
{
    expectAmountsInThePagesFormatAreSentWithoutStop();
}

TEST_F(TypedValuesExternalTest, ADateTheMaskRegroupsStopsItsRecordBeforeTheClick)
{
    expectADateTheMaskRegroupsStopsItsRecord();
}

TEST_F(TypedValuesExternalTest, AmountsPostedAsJsonNumbersAreSentOnceWithoutStop)
{
    expectAmountsPostedAsJsonNumbersAreSentWithoutStop();
}

TEST_F(TypedValuesExternalTest, DatesOfAnElementUiPickerReachThePagesModelAndArePosted)
{
    expectDatesOfAnElementUiPickerArePosted();
}

TEST_F(TypedValuesExternalTest, AFieldThePageDidNotSendStopsTheRunAfterItsRecordOnce)
{
    expectAFieldThePageDidNotSendStopsTheRunAfterItsRecord();
}

TEST_F(TypedValuesExternalTest, AFieldThePageDidNotSendIsNamedAfterASubmissionByHand)
{
    expectAFieldThePageDidNotSendIsNamedAfterASubmissionByHand();
}

} // namespace
} // namespace ffill
