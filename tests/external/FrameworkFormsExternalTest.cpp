// Forms as the common web frameworks write them, a field's name first and an id of another text
// after it (the scan keys such a field "id" with its name), along the user's whole road in the
// external browser: "外置IE" ticked, the page opened and initialised, each element tested and
// confirmed, the workbook chosen, "自动提交" ticked and "录入" clicked. The server counts what it
// received. One window, its office and its browser serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "main_window/FFill.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "support/FrameworkForms.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/SameKeyForms.h"

namespace ffill {
namespace {

using test::FrameworkForm;

class FrameworkFormsExternalTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/framework_django.html")));
        test::answerFrameworkPosts(*server);
        test::serveSameKeyForms(*window);
        ASSERT_TRUE(window->startWithOffice());
    }

    // The form's address typed into the address box, "外置IE" ticked by the user (after its
    // warning) and Enter pressed in the box: the page opens in the external browser. No window
    // of an earlier form (of the same server, so of the same address prefix) stands in for it.
    static void openExternally(const QString& path) { test::openExternallyByUser(*ui, server->url(path)); }
};

TEST_F(FrameworkFormsExternalTest, EveryRecordIsPostedOnceWithEveryFieldOnTheFormsOfThreeFrameworks)
{
    FFill& w = win();
    for (const FrameworkForm& form : test::frameworkForms()) {
        SCOPED_TRACE(form.framework);
        beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames"});
        if (HasFatalFailure())
            return;
        openExternally(form.page);
        ui->clearTrace();
        ui->click("CmdInit");
        ASSERT_EQ(w.List1->count(), 2) << "the scan found the form in the external window";
        test::confirmFrameworkScript(*ui, *server, form);
        if (HasFatalFailure())
            return;
        test::runFrameworkRecords(*window, form, QStringLiteral("external-%1.xlsx").arg(form.framework));
        test::expectEveryRecordPostedOnce(*window, form);
    }
}

// Forms whose submit shares its name with another element (support/SameKeyForms.h) in the
// external browser: the test presses the element the run presses, and every record is posted
// once; a click that posts only another form stops the record, and a test that cannot press
// says so.
TEST_F(FrameworkFormsExternalTest, ElementsOfOneNameAreFoundOneWayForTheTestAndTheRun)
{
    const auto begin = [&] { beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames", "ChNoUpScript"}); };
    for (const test::SameKeyForm& form : test::sameKeyForms()) {
        begin();
        test::expectEachRecordPostedOnce(*window, test::SameKeyBrowser::External, form);
    }
    begin();
    test::expectAnotherFormsPostStopsTheRecord(*window, test::SameKeyBrowser::External);
    begin();
    test::expectATestThatCannotPressSaysSo(*window, test::SameKeyBrowser::External);
}

} // namespace
} // namespace ffill
