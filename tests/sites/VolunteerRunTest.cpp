// An auto-submit run on the national volunteer site (site 7, first station) as a user starts
// it: a workbook of good and bad records chosen, the site chosen in its box (its automatic
// configuration brings the script), the defaults window closed, "自动提交" ticked and "录入"
// clicked. A loopback registration page answers each submission as the site does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QJsonObject>
#include <QSet>

#include "configuration/ConfigFile.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "fill_engine/FillEngine.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "sites/FailedList.h"
#include "sites/SubmitJudgement.h"
#include "support/FullFolder.h"
#include "support/OfficeWindow.h"
#include "SitesWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const QString kRegisterPath = QStringLiteral("/app/user/register.php");

const QStringList kTitles = {"用户名", "密码", "邮箱", "姓名", "证件号码", "手机", "地址", "国籍", "性别", "出生年"};
const QString kScriptIdents[] = {"login_name",   "login_pass",  "login_email",     "vol_true_name",
                                 "vol_cert_number", "login_mobile", "vol_address", "vol_nationality",
                                 "gender",       "vol_reg_year"};

struct Record {
    QStringList cells;   // the ten columns
    const char* status;  // what the status column must say
};

const QList<Record> kRecords = {
    {{"zhangsan01", "pass1234", "zs@example.com", "张三", "510104199003071234", "13812345678", "成都市武侯区", "", "", ""},
     "提交成功"},
    {{"lisi00002", "pass5678", "ls@example.com", "李四", "510104199105061213", "12345", "成都市", "", "", ""},
     "非法手机号"},
    {{"wangli003", "pass9012", "wl@example.com", "王丽", "51010419920815124X", "13912345678", "成都市锦江区", "", "", ""},
     "提交成功"},
    {{"zhangsan01", "pass3456", "zs2@example.com", "张山", "510104199003071250", "13712345678", "成都市", "", "", ""},
     "用户名重复"},
    {{"zhaoliu05", "pass7890", "zl@example.com", "赵六", "510104199003071276", "13612345678", "  ", "", "", ""},
     "地址不能为空"},
    {{"sunqi0006", "pass2468", "sq@example.com", "孙七", "510104199003071292", "13512345678", "成都市", "火星", "", ""},
     "选择项未选择完毕"},
};

QString fixture(const QString& name)
{
    QFile file(QStringLiteral(FFILL_FIXTURES_DIR "/sites/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

class VolunteerRunTest : public OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new OfficeWindow(QStringLiteral("/sites/s7_other.html"),
                                   [](UiOptions& options, const LoopbackServer& s) { pointSitesAt(options, s); }));
        // The registration page: the form; a submission is answered as the site answers it.
        server->setHandler(kRegisterPath, [](const HttpRequest& request) {
            const QString form = fixture(QStringLiteral("s7_form.html"));
            if (request.method != "POST")
                return HttpResponse::html(answersInPlace ? inPlaceForm(form) : form);
            const QString user = request.field("login_name");
            if (request.field("vol_nationality").isEmpty())
                return HttpResponse::html(QStringLiteral("<html><body><p>请选择国籍！</p></body></html>"));
            if (registered.contains(user))
                return HttpResponse::html(QString(form).replace("<!--notice-->", "<p>该用户名已经被使用了</p>"));
            registered.insert(user);
            return HttpResponse::html(QStringLiteral("<html><body><p>用户名：%1</p><p>姓名：%2</p>"
                                                     "<p>您的信息已提交成功！</p></body></html>")
                                          .arg(user, request.field("vol_true_name")));
        });
        ASSERT_TRUE(window->startWithOffice());
        writeAutomaticConfiguration();
    }

    // The station's automatic configuration beside the program: one row per column and the
    // registration link as the submit row (the page's third link).
    static void writeAutomaticConfiguration()
    {
        ConfigFileData data;
        for (int column = 1; column <= kTitles.size(); ++column) {
            data.usedColumns += QStringLiteral(";%1;").arg(column);
            const QString ident = kScriptIdents[column - 1];
            const QString kind = column <= 7 ? QStringLiteral("文本域") : QStringLiteral("列表项");
            data.scriptRows << QStringList{kind, "id", ident, "", QString::number(column), "", "", "", "0", ""};
        }
        data.scriptRows << QStringList{"提交/登录", "A", "", "2", "", "", "", "", "0", ""};
        data.addresses << server->url(kRegisterPath, QStringLiteral("sc.localhost"));
        QFile file(QDir(ui->programDir()).filePath(QStringLiteral("Custom7sc.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(serializeConfigFile(data));
    }

    // The POSTed registrations as "user|name|gender|year|nationality".
    static QStringList posts()
    {
        QStringList out;
        for (const HttpRequest& r : server->requestsTo(kRegisterPath)) {
            if (r.method == "POST")
                out << QStringList{r.field("login_name"), r.field("vol_true_name"), r.field("gender"),
                                   r.field("vol_reg_year"), r.field("vol_nationality"), r.field("login_mobile")}
                           .join('|');
        }
        return out;
    }

    // The registration page as a site that answers in place: its registration link posts the
    // form with fetch and writes the site's answer into the page; no page loads.
    static QString inPlaceForm(QString form)
    {
        form.replace(QStringLiteral("document.getElementById('reg').submit()"), QStringLiteral("sendInPlace()"));
        return form.replace(
            QStringLiteral("</body>"),
            QStringLiteral("<script>function sendInPlace() { var f = document.getElementById('reg');"
                           " var to = /^hang/.test(f.login_name.value) ? '/app/user/hang.php' : f.action;"
                           " fetch(to, {method: 'POST', body: new URLSearchParams(new FormData(f))})"
                           ".then(function (r) { return r.text(); })"
                           ".then(function (t) { document.body.innerHTML = t; }); }</script></body>"));
    }

    static inline QSet<QString> registered;
    static inline bool answersInPlace = false;
};

} // namespace

TEST_F(VolunteerRunTest, GoodRecordsAreRegisteredBadOnesListedAndEveryStatusIsOnDisk)
{
    FFill& w = win();
    QList<CellInput> cells;
    for (int c = 0; c < kTitles.size(); ++c)
        cells << textCell(1, c + 1, kTitles[c]);
    for (int r = 0; r < kRecords.size(); ++r)
        for (int c = 0; c < kTitles.size(); ++c)
            if (!kRecords[r].cells[c].isEmpty())
                cells << textCell(r + 2, c + 1, kRecords[r].cells[c]);
    const QString path = make(QStringLiteral("volunteers.xlsx"), cells);
    chooseWorkbook(path);

    ui->select(QStringLiteral("CmbCustm"), 7);
    ASSERT_EQ(w.MS->Rows(), 12) << "the automatic configuration's script";
    // The defaults window comes with the site; its close box keeps its values as the defaults.
    ui->click(QStringLiteral("CloseBox"));
    ui->clearTrace();
    server->clearRequests();

    ui->setChecked(QStringLiteral("ChAuto"), true);
    ui->click(QStringLiteral("CmdFill"));
    ASSERT_FALSE(w.FillRunning);

    // Every good record was sent once with its own values; bad ones never; the one whose
    // nationality fits no option was sent once and answered with a selection failure.
    EXPECT_EQ(posts(), (QStringList{"zhangsan01|张三|男|1990年|中国|13812345678",
                                    "wangli003|王丽|女|1992年|中国|13912345678",
                                    "zhangsan01|张山|男|1990年|中国|13712345678",
                                    "sunqi0006|孙七|男|1990年||13512345678"}));

    // The failed-records list on the desktop, announced and opened at the end of the run.
    const QString listPath = QDir(w.DesktopDir).filePath(kFailedListFileName);
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray expected = (kTitles.join('\t') + "\t\t失败/错误原因之一\r\n").toUtf8();
    for (const Record& r : kRecords) {
        if (QString::fromUtf8(r.status) != "提交成功")
            expected += (r.cells.join('\t') + '\t' + '\t' + QString::fromUtf8(r.status) + "\r\n").toUtf8();
    }
    EXPECT_EQ(QString::fromUtf8(list.readAll()), QString::fromUtf8(expected));
    EXPECT_EQ(fileMode(listPath), 0600) << "whole records, passwords included, are for the user's eyes only";
    QStringList shown;
    for (const QJsonObject& event : ui->trace()) {
        const QString kind = event.value("kind").toString();
        if (kind == "box" || kind == "open")
            shown << kind + '|' + event.value("text").toString().replace("\r\n", "\n");
    }
    const QString summary = QStringLiteral(
        "box|指定记录数自动填写提交完毕！\n已提交4条记录（共6条）。\n记录数：7\n提交成功数：2\n提交失败数：4\n"
        "请查看结果文档的最后一列状态列，对失败的记录，检查对应异常项后，重新整理失败的记录再行提交。");
    EXPECT_TRUE(shown.contains("box|" + kFailedListAnnouncement)) << shown.join("\n").toStdString();
    EXPECT_TRUE(shown.contains("open|" + listPath));
    EXPECT_EQ(shown.value(shown.size() - 1), summary);

    // The workbook on disk holds every status, in the column after the data.
    const QString copy = pathOf(QStringLiteral("volunteers-saved.xlsx"));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path, copy));
    std::unique_ptr<OfficeWorkbook> saved = w.XlsApp->openWorkbook(copy);
    ASSERT_TRUE(saved);
    for (int r = 0; r < kRecords.size(); ++r)
        EXPECT_EQ(saved->readCellText(r + 2, kTitles.size() + 1), QString::fromUtf8(kRecords[r].status)) << "row " << r + 2;
    saved->close();
}

TEST_F(VolunteerRunTest, ByHandABadRecordIsNamedListedAndPassedOverAndTheNextOneSubmitted)
{
    FFill& w = win();
    ASSERT_EQ(w.CmbCustm->currentIndex(), 7) << "runs after the auto-submit run, on its site and script";
    QList<CellInput> cells;
    for (int c = 0; c < kTitles.size(); ++c)
        cells << textCell(1, c + 1, kTitles[c]);
    const QStringList bad = {"zhouba007", "pass1357", "zb@example.com", "周八", "510104199003071314", "13412345678"};
    const QStringList good = {"wujiu0008", "pass8642", "wj@example.com", "吴九", "510104199003071330", "13312345678",
                              "成都市青羊区"};
    for (int c = 0; c < bad.size(); ++c)
        cells << textCell(2, c + 1, bad[c]);
    for (int c = 0; c < good.size(); ++c)
        cells << textCell(3, c + 1, good[c]);
    // On this site the choice first offers the template workbook: "否" declines it.
    ui->answer(QStringLiteral("no"));
    chooseWorkbook(make(QStringLiteral("by-hand.xlsx"), cells));
    ui->clearTrace();
    server->clearRequests();

    // The user's try-fill names the bad value.
    ui->click(QStringLiteral("CmdTry"));
    EXPECT_EQ(boxTexts().value(0), QStringLiteral("critical|地址不能为空！请纠正！"));
    // The fill lists the record and passes over it: nothing is filled or sent.
    ui->click(QStringLiteral("CmdFill"));
    EXPECT_FALSE(w.CmdSubmit->isEnabled());
    EXPECT_EQ(w.CurRecordRow, 3);
    EXPECT_EQ(w.XlsBook->readCellText(2, kTitles.size() + 1), QStringLiteral("地址不能为空"));

    // The next record by hand: the reloaded page initialised, then try-fill, fill, submit.
    ui->click(QStringLiteral("CmdInit"));
    ui->click(QStringLiteral("CmdTry"));
    ui->click(QStringLiteral("CmdFill"));
    ASSERT_TRUE(w.CmdSubmit->isEnabled());
    ui->click(QStringLiteral("CmdSubmit"));
    EXPECT_EQ(posts(), QStringList{"wujiu0008|吴九|男|1990年|中国|13312345678"});
    EXPECT_EQ(w.XlsBook->readCellText(3, kTitles.size() + 1), QStringLiteral("提交成功"));

    QFile list(QDir(w.DesktopDir).filePath(kFailedListFileName));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(list.readAll()),
              kTitles.join('\t') + "\t\t失败/错误原因之一\r\n" + bad.join('\t') + "\t\t\t\t\t\t地址不能为空\r\n");
}

// The site answers in place: the judgement reads the page as the answer left it, each
// registration is posted once and its status written once, a duplicate user name included. A
// registration whose answer never comes stops the run: its status and the failed list say that
// the answer was not seen.
TEST_F(VolunteerRunTest, RegistrationsAnsweredInPlaceAreJudgedAndWrittenOnce)
{
    FFill& w = win();
    ASSERT_EQ(w.CmbCustm->currentIndex(), 7) << "runs on the site and script of the tests before";
    answersInPlace = true;
    const QList<QStringList> people = {
        {"qianshi09", "pass1122", "qs@example.com", "钱十", "510104199003071350", "13212345678", "成都市金牛区"},
        {"zhengyi10", "pass3344", "zy@example.com", "郑一", "51010419920815136X", "13112345678", "成都市成华区"},
        {"qianshi09", "pass5566", "qs2@example.com", "钱石", "510104199003071377", "13012345678", "成都市"},
        {"hangwang11", "pass7788", "hw@example.com", "杭旺", "510104199003071393", "15912345678", "成都市"},
    };
    server->hang(QStringLiteral("/app/user/hang.php"));
    w.fillEngine->submit.answerWaitSeconds = 3;
    QList<CellInput> cells;
    for (int c = 0; c < kTitles.size(); ++c)
        cells << textCell(1, c + 1, kTitles[c]);
    for (int r = 0; r < people.size(); ++r)
        for (int c = 0; c < people[r].size(); ++c)
            cells << textCell(r + 2, c + 1, people[r][c]);
    ui->answer(QStringLiteral("no"));
    chooseWorkbook(make(QStringLiteral("in-place.xlsx"), cells));
    ui->clearTrace();
    server->clearRequests();

    ui->setChecked(QStringLiteral("ChAuto"), true);
    ui->click(QStringLiteral("CmdFill"));
    answersInPlace = false;
    w.fillEngine->submit.answerWaitSeconds = SubmitCommand::kAnswerWaitSeconds;
    ASSERT_FALSE(w.FillRunning);

    EXPECT_EQ(posts(), (QStringList{"qianshi09|钱十|男|1990年|中国|13212345678", "zhengyi10|郑一|女|1992年|中国|13112345678",
                                    "qianshi09|钱石|男|1990年|中国|13012345678"}));
    EXPECT_EQ(server->requestsTo(QStringLiteral("/app/user/hang.php")).size(), 1);
    const QStringList statuses = {"提交成功", "提交成功", "用户名重复", kAnswerNotSeen};
    for (int r = 0; r < statuses.size(); ++r)
        EXPECT_EQ(w.XlsBook->readCellText(r + 2, kTitles.size() + 1), statuses[r]) << "row " << r + 2;
    EXPECT_EQ(boxTexts().value(boxTexts().size() - 1),
              "critical|" + runStoppedAfterSendingMessage(5, kInPlaceAnswerMissing).replace("\r\n", "\n"));
    EXPECT_EQ(w.CurRecordRow, 6) << "passed, never to be sent again";
    QFile list(QDir(w.DesktopDir).filePath(kFailedListFileName));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(list.readAll()).endsWith(people[3].join('\t') + "\t\t\t\t\t" + kAnswerNotSeen + "\r\n"));
}
