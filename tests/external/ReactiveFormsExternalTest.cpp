// Forms written with React 18 and Vue 3 (support/ReactiveFormsSuite.h) along the user's whole
// road in the external browser ("外置IE" ticked). One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include "support/ReactiveFormsSuite.h"

namespace ffill {
namespace {

class ReactiveFormsExternalTest : public test::ReactiveFormsSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::External); }
};

TEST_F(ReactiveFormsExternalTest, EveryRecordIsPostedOnceWithEveryFieldOnAReactAndAVueForm)
{
    expectEveryRecordPostedOnce(QStringLiteral("/reactive_react.html"));
    SetUp();
    expectEveryRecordPostedOnce(QStringLiteral("/reactive_vue.html"));
}

TEST_F(ReactiveFormsExternalTest, AFieldThePageClearsAfterEveryWriteStopsTheRecordBeforeTheClick)
{
    expectAFieldThePageClearsStopsTheRecord(QStringLiteral("/reactive_vue.html?clear=phone"));
}

} // namespace
} // namespace ffill
