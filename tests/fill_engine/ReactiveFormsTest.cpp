// Forms written with React 18 and Vue 3 (support/ReactiveFormsSuite.h) along the user's whole
// road in the embedded browser. One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include "support/ReactiveFormsSuite.h"

namespace ffill {
namespace {

class ReactiveFormsTest : public test::ReactiveFormsSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::Embedded); }
};

TEST_F(ReactiveFormsTest, EveryRecordIsPostedOnceWithEveryFieldOnAReactAndAVueForm)
{
    expectEveryRecordPostedOnce(QStringLiteral("/reactive_react.html"));
    SetUp();
    expectEveryRecordPostedOnce(QStringLiteral("/reactive_vue.html"));
}

TEST_F(ReactiveFormsTest, AFieldThePageClearsAfterEveryWriteStopsTheRecordBeforeTheClick)
{
    expectAFieldThePageClearsStopsTheRecord(QStringLiteral("/reactive_react.html?clear=phone"));
}

} // namespace
} // namespace ffill
