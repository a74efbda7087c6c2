// An add-user form with the markup of a widely used blogging platform, along the user's whole
// road in the embedded browser: the page opened and initialised ("初始化表单"), each element
// selected, tested ("测试") and confirmed ("确认"), the workbook chosen ("数据源..."), "自动提交"
// ticked and "录入" clicked; and a configuration saved for the form before the scan listed its
// hidden-by-widget select, loaded and run. The server counts what it received. One window, its
// office and the server serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/ItemTexts.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/RunBoxes.h"
#include "support/UserScript.h"

namespace ffill {
namespace {

using test::CellInput;
using test::HttpRequest;
using test::HttpResponse;
using test::textCell;

const QString kAnswer = QStringLiteral("/adduser_answer");
constexpr int kRecords = 10;
const QStringList kRoleTexts = {"订阅者", "投稿者", "作者", "编辑"};
const QStringList kRoleValues = {"subscriber", "contributor", "author", "editor"};

// The fields every post is read for, in this order.
const QStringList kPosted = {"user_login", "email",      "nickname",   "pass1",       "pass2",
                             "role",       "first_name", "last_name",  "department",  "website_url",
                             "action",     "_nonce_create_user"};

QString postedLine(const HttpRequest& request)
{
    QStringList values;
    for (const QString& name : kPosted)
        values << request.field(name);
    return values.join(QLatin1Char('|'));
}

class AddUserFormTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/adduser_form.html")));
        server->setResponse(kAnswer, HttpResponse::html(QStringLiteral(
                                         "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>added</title>"
                                         "</head><body>用户已添加</body></html>")));
        ASSERT_TRUE(window->startWithOffice());
    }

    // A loaded configuration ticks "不更新脚本"; the user unticks it, so that each
    // initialisation of the form begins a new script.
    void SetUp() override { beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames", "ChNoUpScript"}); }

    static void openForm() { test::openPageByUser(*ui, server->url("/adduser_form.html")); }

    static QStringList posts()
    {
        QStringList out;
        for (const HttpRequest& request : server->requestsTo(kAnswer))
            out << postedLine(request);
        return out;
    }

    static void expectRunCompleted()
    {
        EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(kRecords, kRecords)});
    }

    // A text field selected, given the user's test value, tested and confirmed: its row.
    static QStringList confirmTextField(const QString& item, const QString& testValue)
    {
        test::selectListItem(*ui, "List1", item);
        ui->type("TTest", testValue);
        ui->click("CmdTest");
        EXPECT_TRUE(win().CmdConfirm->isEnabled()) << item.toStdString();
        ui->click("CmdConfirm");
        return win().MS->RowCells(win().MS->Rows() - 1);
    }
};

TEST_F(AddUserFormTest, EveryRecordIsStoredOnceWithEveryFieldAPersonCanFill)
{
    FFill& w = win();
    openForm();
    ui->click("CmdInit");
    // Listed: the fields whose attributes only mention "none" or "hidden"; the select the page's
    // picker hides by an inline style; the select without id or name by its ordinal. Left out:
    // the hidden inputs and the trap field hidden by its own style.
    EXPECT_EQ(itemTexts(w.List1), QStringList({"user_login", "email", "nickname", "first_name", "last_name",
                                               "pass1", "pass2"}));
    EXPECT_EQ(itemTexts(w.List4), QStringList({"role", "列表项1"}));
    EXPECT_EQ(itemTexts(w.List5), QStringList({"createuser"}));

    const QStringList fields = {"user_login", "email", "nickname", "pass1", "pass2"};
    const QStringList testValues = {"tester", "tester@example.com", "nick-test", "Tt#0000", "Tt#0000"};
    for (int k = 0; k < fields.size(); ++k) {
        SCOPED_TRACE(fields[k].toStdString());
        const QStringList row = confirmTextField(fields[k], testValues[k]);
        EXPECT_EQ(row.mid(0, 3), QStringList({"文本域", "id", fields[k]}));
        EXPECT_EQ(row.value(ColXls), QString::number(k + 1));
        EXPECT_EQ(row.value(ColValue), testValues[k]);
        EXPECT_EQ(row.value(ColRange), "") << "an ordinary row";
        if (fields[k].startsWith("pass")) {
            // A password and its repetition are no series of records: the box is not ticked,
            // and it is the user's to tick.
            EXPECT_FALSE(w.ChMul->isChecked());
            EXPECT_TRUE(w.ChMul->isEnabled());
        }
    }

    // The role: its options offered, the user's pick tested on the hidden select.
    test::selectListItem(*ui, "List4", "role");
    EXPECT_EQ(itemTexts(w.CmbList), kRoleTexts);
    test::chooseTestValue(*ui, "编辑");
    ui->click("CmdTest");
    ASSERT_TRUE(w.CmdConfirm->isEnabled());
    ui->click("CmdConfirm");
    EXPECT_EQ(w.MS->RowCells(6).mid(0, 3), QStringList({"列表项", "id", "role"}));

    // The submit button's test posts what the tests put on the page.
    test::selectListItem(*ui, "List5", "createuser");
    ui->click("CmdTest");
    ASSERT_TRUE(server->waitForRequest(kAnswer, 10000));
    EXPECT_EQ(posts(), QStringList{QStringList({"tester", "tester@example.com", "nick-test", "Tt#0000", "Tt#0000", "editor",
                                                "", "", "", "", "createuser", "5f1e2d9c"})
                                       .join(QLatin1Char('|'))});
    ui->click("CmdConfirm");
    ASSERT_EQ(w.MS->Rows(), 8);
    EXPECT_EQ(tag(w.ChMul), "") << "the script is a single-record script";

    QList<CellInput> cells = {textCell(1, 1, "用户名"), textCell(1, 2, "电子邮件"), textCell(1, 3, "昵称"),
                              textCell(1, 4, "密码"),   textCell(1, 5, "重复密码"), textCell(1, 6, "角色")};
    QStringList expected;
    for (int i = 0; i < kRecords; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString user = "user" + n;
        const QString mail = user + "@example.com";
        const QString nick = "昵称" + n;
        const QString pass = "Pw#" + n + " secret";
        cells << textCell(i + 2, 1, user) << textCell(i + 2, 2, mail) << textCell(i + 2, 3, nick)
              << textCell(i + 2, 4, pass) << textCell(i + 2, 5, pass) << textCell(i + 2, 6, kRoleTexts[i % 4]);
        expected << QStringList{user, mail, nick, pass, pass, kRoleValues[i % 4], "", "", "", "", "createuser",
                                "5f1e2d9c"}
                        .join(QLatin1Char('|'));
    }
    test::runRecordsByUser(*window, "adduser.xlsx", cells);
    EXPECT_EQ(posts(), expected);
    expectRunCompleted();
}

// A configuration saved for the form when the scan still passed over the role select (its
// page's picker hides it by an inline style): the select list held only the select without id
// or name, as "列表项1", and the script keys that select by its ordinal 1. The scan now lists
// the role select before it; the ordinal counts every select tag, listed or not, so the row
// still finds the same select, and the run posts what it posted before.
TEST_F(AddUserFormTest, AConfigurationSavedBeforeWithAnOrdinalKeyedSelectLoadsAndRunsAsBefore)
{
    FFill& w = win();
    openForm();
    ASSERT_TRUE(ui->answerFileDialog(QStringLiteral(FFILL_FIXTURES_DIR "/adduser_saved.ini")));
    ui->click("CmdLoad");
    ASSERT_EQ(w.MS->Rows(), 5);
    EXPECT_EQ(w.MS->RowCells(3).mid(0, 4), QStringList({"列表项", "order", "", "1"}));
    ui->click("CmdInit");
    ASSERT_EQ(w.MS->Rows(), 5) << "the loaded script is kept";
    EXPECT_EQ(itemTexts(w.List4), QStringList({"role", "列表项1"}));

    const QStringList departments = {"技术部", "市场部", "财务部"};
    QList<CellInput> cells = {textCell(1, 1, "名字"), textCell(1, 2, "姓氏"), textCell(1, 3, "部门")};
    QStringList expected;
    for (int i = 0; i < kRecords; ++i) {
        const QString first = QStringLiteral("名%1").arg(i + 1);
        const QString last = QStringLiteral("姓%1").arg(i + 1);
        cells << textCell(i + 2, 1, first) << textCell(i + 2, 2, last) << textCell(i + 2, 3, departments[i % 3]);
        expected << QStringList{"", "", "", "", "", "subscriber", first, last, QStringLiteral("d%1").arg(i % 3 + 1),
                                "", "createuser", "5f1e2d9c"}
                        .join(QLatin1Char('|'));
    }
    test::runRecordsByUser(*window, "saved-adduser.xlsx", cells);
    EXPECT_EQ(posts(), expected);
    expectRunCompleted();
}

} // namespace
} // namespace ffill
