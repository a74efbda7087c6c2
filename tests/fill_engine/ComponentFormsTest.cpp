// Forms of today's component libraries (support/ComponentFormsSuite.h) along the user's whole
// road in the embedded browser. One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include "support/ComponentFormsSuite.h"

namespace ffill {
namespace {

class ComponentFormsTest : public test::ComponentFormsSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::Embedded); }
};

TEST_F(ComponentFormsTest, EveryRecordIsPostedOnceWithEveryFieldOnAnAngularForm)
{
    expectEveryRecordPostedOnceOnTheAngularForm();
}

TEST_F(ComponentFormsTest, EveryRecordIsPostedOnceWithEveryFieldOnAnElementPlusFormWhoseIdsAreDrawnAtEachLoad)
{
    expectEveryRecordPostedOnceOnTheElementPlusForm();
}

TEST_F(ComponentFormsTest, EveryGenderIsRightOnAnElementUi2FormWhoseRadioButtonsHaveNoNameAndBothTextFieldsAreFilled)
{
    expectEveryRecordPostedOnceOnTheElementUiForm();
}

TEST_F(ComponentFormsTest, EveryGenderIsRightOnAnAntDesignVue4FormWhoseRadioButtonsHaveNoName)
{
    expectEveryRecordPostedOnceOnTheAntDesignForm();
}

TEST_F(ComponentFormsTest, EveryAnswerComesUnderItsQuestionOnASurveyWhoseKeysAndOrderAreDrawnAtEachLoad)
{
    expectEveryAnswerUnderItsQuestionOnTheShuffledSurvey();
}

} // namespace
} // namespace ffill
