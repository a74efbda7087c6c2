// The demo as the README tells a newcomer to run it, on the demo files that the build puts
// beside the program: "载入设置" of the demo configuration, "数据源..." with the demo workbook,
// "自动提交" and "录入".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineView>

#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/OfficeWindow.h"
#include "support/UiDriver.h"

namespace ffill {
namespace {

class DemoRunTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow());
        ASSERT_TRUE(window->startWithOffice());
    }
};

// Every demo record reaches the demo form's answer page once, each field as the workbook has
// it (the select by its option's text, the check box ticked for "是").
TEST_F(DemoRunTest, TheDemoConfigurationRunsTheDemoWorkbookToTheEnd)
{
    FFill& w = win();
    const QString demo = QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath() + QStringLiteral("/demo");
    // A copy of the demo workbook leaves the build's own as it is.
    const QString book = pathOf("records.xlsx");
    ASSERT_TRUE(QFile::copy(demo + "/records.xlsx", book));

    // The answers as "xm|xb|sfzh|jg|dh|fw_sq|bz", from the answer page's address (the form
    // sends with GET).
    QStringList answers;
    QObject::connect(w.WB, &QWebEngineView::urlChanged, [&](const QUrl& url) {
        if (url.fileName() != "result.html")
            return;
        const QUrlQuery query(url);
        QStringList fields;
        for (const char* name : {"xm", "xb", "sfzh", "jg", "dh", "fw_sq", "bz"})
            fields << query.queryItemValue(name, QUrl::FullyDecoded);
        answers << fields.join('|');
    });

    ASSERT_TRUE(ui->answerFileDialog(demo + "/form.ini"));
    ui->answer("yes");
    ui->click("CmdLoad");
    ASSERT_EQ(w.MS->Rows(), 9) << "seven fields and the submit button";
    ASSERT_TRUE(ui->answerFileDialog(book));
    ui->click("CmdXls");
    ui->setChecked("ChAuto", true);
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");

    EXPECT_EQ(answers, QStringList({"张三|男|510104199001011234|sc|13800000001|1|周末有空",
                                    "李四|女|430102199202022345|hn|13800000002||擅长摄影",
                                    "王五|男|110101198803033456|bj|13800000003|1|会开车",
                                    "赵六|女|310101199504044567|sh|13800000004||英语流利"}));
    const QStringList boxes = boxTexts();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), "information|指定记录数自动填写提交完毕！\n已提交4条记录（共4条）。");
    EXPECT_FALSE(w.FillRunning);
}

} // namespace
} // namespace ffill
