#include "support/FrameworkForms.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/Waits.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/OfficeWindow.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"
#include "support/UiDriver.h"
#include "support/UserScript.h"

namespace ffill::test {

namespace {

const QStringList kCityTexts = {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州")};
constexpr int kRecords = 10;

// The user's own test values of the two text fields.
const QString kTestName = QStringLiteral("tester");
const QString kTestPhone = QStringLiteral("13000000000");

struct Record {
    QString name, phone;
    int gender;  // member 0 or 1
    bool ticked;
    int city;    // index into kCityTexts
};

Record recordAt(int i)
{
    return {QStringLiteral("会员%1").arg(i + 1), QStringLiteral("1380000%1").arg(i + 1, 4, 10, QLatin1Char('0')), i % 2,
            (i / 2) % 2 == 0, i % 3};
}

// The last value posted under `name` (a framework that writes a hidden field before a check
// box takes the last), empty when none was.
QString lastField(const HttpRequest& request, const QString& name)
{
    QString value;
    for (const auto& field : request.fields()) {
        if (field.first == name)
            value = field.second;
    }
    return value;
}

QString postedLine(const HttpRequest& request, const FrameworkForm& form)
{
    QStringList values;
    for (const QString& name : form.posted)
        values << lastField(request, name);
    return values.join(QLatin1Char('|'));
}

} // namespace

const QList<FrameworkForm>& frameworkForms()
{
    static const QList<FrameworkForm> forms = {
        {"Django", QStringLiteral("/framework_django.html"),
         {"name", "phone", "gender", "newsletter", "city", "_save"},
         {"id", "id", "name", "id", "id", "name"},
         {"name", "phone", "gender", "newsletter", "city"},
         {"m", "f"}, "on", "", {"1", "2", "3"}},
        {"Rails", QStringLiteral("/framework_rails.html"),
         {"user[name]", "user[phone]", "user[gender]", "user[newsletter]", "user[city]", "commit"},
         {"id", "id", "name", "id", "id", "name"},
         {"user[name]", "user[phone]", "user[gender]", "user[newsletter]", "user[city]"},
         {"male", "female"}, "1", "0", {"beijing", "shanghai", "guangzhou"}},
        {"ASP.NET", QStringLiteral("/framework_aspnet.html"),
         {"ctl00$Main$txtName", "ctl00$Main$txtPhone", "ctl00$Main$rblGender", "ctl00_Main_chkNews",
          "ctl00$Main$ddlCity", "ctl00$Main$btnSave"},
         {"id", "id", "name", "id", "id", "id"},
         {"ctl00$Main$txtName", "ctl00$Main$txtPhone", "ctl00$Main$rblGender", "ctl00$Main$chkNews",
          "ctl00$Main$ddlCity"},
         {"M", "F"}, "on", "", {"010", "021", "020"}},
    };
    return forms;
}

void answerFrameworkPosts(LoopbackServer& server)
{
    server.setHandler(kFrameworkAnswer, [](const HttpRequest&) {
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                 "<title>saved</title></head><body>已保存</body></html>"));
    });
}

QList<CellInput> frameworkRecords(const FrameworkForm& form)
{
    QList<CellInput> cells = {textCell(1, 1, QStringLiteral("姓名")), textCell(1, 2, QStringLiteral("电话")),
                              textCell(1, 3, QStringLiteral("性别")), textCell(1, 4, QStringLiteral("订阅")),
                              textCell(1, 5, QStringLiteral("城市"))};
    for (int i = 0; i < kRecords; ++i) {
        const Record r = recordAt(i);
        const int row = i + 2;
        cells << textCell(row, 1, r.name) << textCell(row, 2, r.phone) << textCell(row, 3, form.genders[r.gender])
              << textCell(row, 5, kCityTexts[r.city]);
        if (r.ticked)
            cells << textCell(row, 4, QStringLiteral("是"));
    }
    return cells;
}

QStringList expectedFrameworkPosts(const FrameworkForm& form)
{
    QStringList out;
    for (int i = 0; i < kRecords; ++i) {
        const Record r = recordAt(i);
        out << QStringList{r.name, r.phone, form.genders[r.gender], r.ticked ? form.ticked : form.unticked,
                           form.cities[r.city]}
                   .join(QLatin1Char('|'));
    }
    return out;
}

QStringList frameworkPosts(const LoopbackServer& server, const FrameworkForm& form)
{
    QStringList out;
    for (const HttpRequest& request : server.requestsTo(kFrameworkAnswer))
        out << postedLine(request, form);
    return out;
}

void expectEveryRecordPostedOnce(const OfficeWindow& window, const FrameworkForm& form)
{
    EXPECT_EQ(frameworkPosts(*window.server, form), expectedFrameworkPosts(form));
    QStringList boxes;
    for (const QString& box : window.boxTexts()) {
        if (!box.section(QLatin1Char('|'), 1).startsWith(QStringLiteral("友情提示")))
            boxes << box;
    }
    EXPECT_EQ(boxes, QStringList{runCompletedBox(kRecords, kRecords)});
}

void confirmFrameworkScript(UiDriver& ui, const LoopbackServer& server, const FrameworkForm& form)
{
    FFill& w = ui.window();
    ASSERT_EQ(w.MS->Rows(), 1) << "the initialisation began a new script";
    const QString lists[] = {"List1", "List1", "List2", "List3", "List4", "List5"};
    const QString kinds[] = {"文本域", "文本域", "单选项", "复选项", "列表项", "提交/登录"};
    const int answersBefore = int(server.requestsTo(kFrameworkAnswer).size());
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(form.items[k].toStdString());
        selectListItem(ui, lists[k], form.items[k]);
        if (k == 0)
            ui.type(QStringLiteral("TTest"), kTestName);
        else if (k == 1)
            ui.type(QStringLiteral("TTest"), kTestPhone);
        else if (k == 2)
            chooseTestValue(ui, form.genders[1]);
        else if (k == 4)
            chooseTestValue(ui, kCityTexts[1]);
        ui.click(QStringLiteral("CmdTest"));
        // The check box's test ticks the box, also where a hidden input of the same name comes
        // first (Rails).
        if (k == 3)
            EXPECT_EQ(w.CheckTestResult.toString(), QStringLiteral("是"));
        ASSERT_TRUE(w.CmdConfirm->isEnabled());
        ui.click(QStringLiteral("CmdConfirm"));
        ASSERT_EQ(w.MS->Rows(), k + 2);
        const QStringList cells = w.MS->RowCells(k + 1);
        EXPECT_EQ(cells.mid(0, 3), QStringList({kinds[k], form.keys[k], form.items[k]}));
        if (k < 5)
            EXPECT_EQ(cells.value(ColXls), QString::number(k + 1));
    }
    // The submit button's test posted the values the other tests put on the page.
    waitUntil([&] { return server.requestsTo(kFrameworkAnswer).size() > answersBefore; }, 10000);
    const QList<HttpRequest> posts = server.requestsTo(kFrameworkAnswer);
    ASSERT_EQ(posts.size(), answersBefore + 1);
    const HttpRequest& tested = posts.last();
    EXPECT_EQ(QStringList({lastField(tested, form.posted[0]), lastField(tested, form.posted[1]),
                           lastField(tested, form.posted[2]), lastField(tested, form.posted[4])}),
              QStringList({kTestName, kTestPhone, form.genders[1], form.cities[1]}));
}

void runFrameworkRecords(OfficeWindow& window, const FrameworkForm& form, const QString& book)
{
    runRecordsByUser(window, book, frameworkRecords(form));
}

} // namespace ffill::test
