// Forms as the common web frameworks write them, a field's name first and an id of another text
// after it (the scan keys such a field "id" with its name), along the user's whole road in the
// embedded browser: the page opened and initialised, each element tested and confirmed, the
// workbook chosen, "自动提交" ticked and "录入" clicked; and a configuration saved for such a
// form, loaded and run. The server counts what it received. One window, its office and the
// server serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/FrameworkForms.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/SameKeyForms.h"

namespace ffill {
namespace {

using test::FrameworkForm;

class FrameworkFormsTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/framework_django.html")));
        test::answerFrameworkPosts(*server);
        test::serveSameKeyForms(*window);
        ASSERT_TRUE(window->startWithOffice());
    }

    // A loaded configuration ticks "不更新脚本"; the user unticks it, so that each
    // initialisation of a new form begins a new script.
    void SetUp() override { beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames", "ChNoUpScript"}); }

    // The user types the page's address into the address box and clicks "打开网页".
    static void openPage(const QString& path) { test::openPageByUser(*ui, server->url(path)); }
};

TEST_F(FrameworkFormsTest, EveryRecordIsPostedOnceWithEveryFieldOnTheFormsOfThreeFrameworks)
{
    for (const FrameworkForm& form : test::frameworkForms()) {
        SCOPED_TRACE(form.framework);
        SetUp();
        openPage(form.page);
        ui->click("CmdInit");
        test::confirmFrameworkScript(*ui, *server, form);
        if (HasFatalFailure())
            return;
        test::runFrameworkRecords(*window, form, QStringLiteral("%1.xlsx").arg(form.framework));
        test::expectEveryRecordPostedOnce(*window, form);
    }
}

// Configurations saved for the Django form: their rows key the fields "id" with their names, as
// the scan keys them, and in the second the city select by its place among the selects. Loaded
// on the open form ("载入设置"), each runs every record to the end.
TEST_F(FrameworkFormsTest, ConfigurationsSavedForTheDjangoFormLoadAndRunItToTheEnd)
{
    const FrameworkForm& django = test::frameworkForms().first();
    const struct {
        const char* file;
        QStringList cityRow;
    } saved[] = {
        {"framework_django.ini", {"列表项", "id", "city", ""}},
        {"framework_django_ordinal.ini", {"列表项", "order", "", "0"}},
    };
    for (const auto& s : saved) {
        SCOPED_TRACE(s.file);
        SetUp();
        openPage(django.page);
        ASSERT_TRUE(ui->answerFileDialog(QStringLiteral(FFILL_FIXTURES_DIR "/") + QString::fromUtf8(s.file)));
        ui->click("CmdLoad");
        ASSERT_EQ(win().MS->Rows(), 7);
        EXPECT_EQ(win().MS->RowCells(1).mid(0, 3), QStringList({"文本域", "id", "name"}));
        EXPECT_EQ(win().MS->RowCells(5).mid(0, 4), s.cityRow);
        ui->click("CmdInit");
        test::runFrameworkRecords(*window, django, QStringLiteral("saved-%1.xlsx").arg(QString::fromUtf8(s.file).section('.', 0, 0)));
        test::expectEveryRecordPostedOnce(*window, django);
    }
}

// Forms whose submit shares its name with another element (a header's switch in a form of its
// own, a copy in a closed details block, a Save at the top and the bottom): the test presses the
// element the run presses, the form's shown submit, and every record is posted once; a click
// that posts only another form stops the record, and a test that cannot press says so.
TEST_F(FrameworkFormsTest, ElementsOfOneNameAreFoundOneWayForTheTestAndTheRun)
{
    for (const test::SameKeyForm& form : test::sameKeyForms()) {
        SetUp();
        test::expectEachRecordPostedOnce(*window, test::SameKeyBrowser::Embedded, form);
    }
    SetUp();
    test::expectAnotherFormsPostStopsTheRecord(*window, test::SameKeyBrowser::Embedded);
    SetUp();
    test::expectATestThatCannotPressSaysSo(*window, test::SameKeyBrowser::Embedded);
}

} // namespace
} // namespace ffill
