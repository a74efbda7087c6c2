// Forms of today's component libraries (support/ComponentFormsSuite.h) along the user's whole
// road in the external browser ("外置IE"). One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include "support/ComponentFormsSuite.h"

namespace ffill {
namespace {

class ComponentFormsExternalTest : public test::ComponentFormsSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::External); }
};

TEST_F(ComponentFormsExternalTest, EveryRecordIsPostedOnceWithEveryFieldOnAnAngularForm)
{
    expectEveryRecordPostedOnceOnTheAngularForm();
}

TEST_F(ComponentFormsExternalTest, EveryRecordIsPostedOnceWithEveryFieldOnAnElementPlusFormWhoseIdsAreDrawnAtEachLoad)
{
    expectEveryRecordPostedOnceOnTheElementPlusForm();
}

TEST_F(ComponentFormsExternalTest, EveryGenderIsRightOnAnElementUi2FormWhoseRadioButtonsHaveNoNameAndBothTextFieldsAreFilled)
{
    expectEveryRecordPostedOnceOnTheElementUiForm();
}

TEST_F(ComponentFormsExternalTest, EveryGenderIsRightOnAnAntDesignVue4FormWhoseRadioButtonsHaveNoName)
{
    expectEveryRecordPostedOnceOnTheAntDesignForm();
}

TEST_F(ComponentFormsExternalTest, EveryAnswerComesUnderItsQuestionOnASurveyWhoseKeysAndOrderAreDrawnAtEachLoad)
{
    expectEveryAnswerUnderItsQuestionOnTheShuffledSurvey();
}

} // namespace
} // namespace ffill
