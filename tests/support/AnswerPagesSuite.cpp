#include "support/AnswerPagesSuite.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>

#include "fill_engine/FillRunSummary.h"
#include "fill_engine/RecordFailure.h"
#include "fill_engine/TurnedAway.h"
#include "main_window/FFill.h"
#include "page_host/ExternalMode.h"
#include "script_editor/ScriptGrid.h"
#include "support/AnswerPages.h"
#include "support/ExternalDialogs.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/UiDriver.h"
#include "support/UserScript.h"

namespace ffill::test {

namespace {

// The eighth record repeats the third's login.
const QHash<int, int> kOneRepeat = {{8, 3}};

QString formOf(const QString& model, bool framed = false)
{
    return framed ? QStringLiteral("/answer_framed?model=") + model : answerFormOf(model);
}

// The closing box of a run of `records` records on the generic site.
QString closingBox(int submitted, int records, const QList<TurnedAwayRecord>& turnedAway = {})
{
    return QStringLiteral("information|") +
           autoRunSummary(0, 0, 0, 0, submitted, records, turnedAway).replace("\r\n", "\n");
}

// The texts of the trace's events of `kind`.
QStringList tracedTexts(const UiDriver& ui, QLatin1String kind)
{
    QStringList out;
    for (const QJsonObject& event : ui.trace()) {
        if (event.value(QStringLiteral("kind")).toString() == kind)
            out << event.value(QStringLiteral("text")).toString();
    }
    return out;
}

// What the trace says of records turned away.
QStringList tracedTurnedAway(const UiDriver& ui)
{
    return tracedTexts(ui, QLatin1String("turnedAway"));
}

} // namespace

void AnswerPagesSuite::startAnswerSuite(Browser browser)
{
    startSuite(browser);
    serveAnswerPages(*server);
}

void AnswerPagesSuite::expectRefused(const Refusal& c)
{
    SCOPED_TRACE(std::string(c.model) + (c.framed ? " in a frame" : ""));
    serveAnswerPages(*server);
    const QString book = QStringLiteral("answer-%1-%2.xlsx").arg(c.model).arg(c.framed);
    if (c.byTests)
        runByTests(formOf(QLatin1String(c.model)), book, answerRecords(kRecords, kOneRepeat));
    else
        runOver(formOf(QLatin1String(c.model), c.framed), book, answerRecords(kRecords, kOneRepeat), answerScript(),
                c.framed);
    QStringList posted = answerLogins(kRecords, kOneRepeat);
    if (!c.posted)
        posted.removeAt(7);
    EXPECT_EQ(postedLogins(*server), posted) << "every record once, the refused one never again";
    // The embedded browser shows the page's own alerts as boxes of the program.
    QStringList boxes;
    for (int record = 1; record <= kRecords && browser() == Browser::Embedded; ++record) {
        if (record == 8 && c.alerted)
            boxes << QStringLiteral("exclamation|") + c.message;
        else if (record != 8 && !c.thanks.isEmpty())
            boxes << QStringLiteral("exclamation|") + c.thanks;
    }
    boxes << closingBox(kRecords - 1, kRecords, {{9, c.message}});
    EXPECT_EQ(boxTextsButTip(), boxes);
    EXPECT_EQ(tracedTurnedAway(*ui), QStringList{QStringLiteral("第9行：") + c.message});
    // The record's own answer decided where the site answered with JSON (in both browsers its
    // text was read).
    if (answersWithJson(QLatin1String(c.model))) {
        const QStringList answers = tracedTexts(*ui, QLatin1String("answer"));
        EXPECT_EQ(answers.filter(QStringLiteral("the record's own answer refuses it")).size(), 1)
            << answers.join('\n').toStdString();
    }
    EXPECT_EQ(win().CurRecordRow, kRecords + 2);
    EXPECT_TRUE(win().LS->text().endsWith(turnedAwaySoFar({{9, c.message}}))) << win().LS->text().toStdString();
}

void AnswerPagesSuite::runByTests(const QString& path, const QString& book, const QList<CellInput>& records)
{
    FFill& w = win();
    if (browser() == Browser::External) {
        openExternallyByUser(*ui, server->url(path));
        answerPageDialogsWithOk(externalBrowserOf(w));
    } else {
        openPageByUser(*ui, server->url(path));
    }
    // The initialisation begins a new script.
    ui->setChecked("ChNoUpScript", false);
    ui->click("CmdInit");
    ASSERT_EQ(w.MS->Rows(), 1);
    const struct {
        const char* list;
        const char* testValue;  // typed before "测试"; none: the test clicks the element
        const char* key;        // the script row's element
    } steps[] = {{"List1", "tester", "login"}, {"List1", "Tester", "name"}, {"List5", nullptr, "save"}};
    for (int row = 0; row < 3; ++row) {
        const auto& step = steps[row];
        SCOPED_TRACE(step.key);
        ui->select(QLatin1String(step.list), step.list == steps[0].list ? row : 0);
        if (step.testValue)
            ui->type("TTest", QString::fromUtf8(step.testValue));
        ui->click("CmdTest");
        ASSERT_TRUE(w.CmdConfirm->isEnabled());
        ui->click("CmdConfirm");
        ASSERT_EQ(w.MS->Rows(), row + 2);
        EXPECT_EQ(w.MS->TextMatrix(row + 1, 2), QLatin1String(step.key));
    }
    runRecordsByUser(*window, bookName(book), records);
}

void AnswerPagesSuite::expectTheRefusedRecordIsNamedAndCountedApart()
{
    const QString django = QStringLiteral("Please correct the error below. ") + answerRefusal(QStringLiteral("django"));
    const Refusal cases[] = {
        {"django", false, django},
        {"wiki", false, answerRefusal(QStringLiteral("wiki"))},
        {"rails", false, answerRefusal(QStringLiteral("rails"))},
        {"blog", false, QStringLiteral("Error: ") + answerRefusal(QStringLiteral("blog"))},
        {"django", true, django},
    };
    for (const Refusal& c : cases)
        expectRefused(c);
}

void AnswerPagesSuite::expectRefusalsAreReadWhereverTheSiteShowsThem()
{
    const Refusal cases[] = {
        {"laravel", false, answerRefusal(QStringLiteral("laravel"))},
        {"php", false, answerRefusal(QStringLiteral("php")), true, true},
        {"layui", false, answerRefusal(QStringLiteral("layui"))},
        {"inplace", false, answerRefusal(QStringLiteral("inplace"))},
        {"check", false, answerRefusal(QStringLiteral("check")), false},
        {"rails7", false,
         QStringLiteral("1 error prohibited this user from being saved: ") + answerRefusal(QStringLiteral("rails7"))},
        {"icinga", false, answerRefusal(QStringLiteral("icinga"))},
    };
    for (const Refusal& c : cases)
        expectRefused(c);
}

void AnswerPagesSuite::expectRefusalsAreReadInTheSitesWords()
{
    const Refusal cases[] = {
        {"phphref", false, answerRefusal(QStringLiteral("phphref")), true, true, answerThanks()},
        {"phpthanks", false, answerRefusal(QStringLiteral("phpthanks")), true, true, answerThanks()},
        {"aspnet", false, answerRefusal(QStringLiteral("aspnet"))},
        {"font", false, answerRefusal(QStringLiteral("font"))},
        {"warning", false, answerRefusal(QStringLiteral("warning"))},
        {"zabbix", false, answerRefusal(QStringLiteral("zabbix")).arg(QStringLiteral("user3"))},
        {"checkalert", false, answerRefusal(QStringLiteral("checkalert")), false, true},
    };
    for (const Refusal& c : cases)
        expectRefused(c);

    // The note shown before the click: the last record's login is too long.
    SCOPED_TRACE("validate");
    serveAnswerPages(*server);
    runOver(formOf(QStringLiteral("validate")), QStringLiteral("answer-validate.xlsx"), answerRecords(kRecords),
            answerScript());
    EXPECT_EQ(postedLogins(*server), answerLogins(kRecords - 1));
    const QString cause = nothingSentPageSays(answerRefusal(QStringLiteral("validate")));
    EXPECT_EQ(boxTextsButTip(), QStringList{"critical|" + runStoppedOnRecordMessage(kRecords + 1, cause).replace("\r\n", "\n")});
    EXPECT_EQ(win().CurRecordRow, kRecords + 1);
}

void AnswerPagesSuite::expectATakenRecordIsNeverCalledRefused()
{
    for (const char* model : {"always", "counter", "toast", "info", "redname"}) {
        SCOPED_TRACE(model);
        serveAnswerPages(*server);
        runOver(formOf(QLatin1String(model)), QStringLiteral("answer-%1.xlsx").arg(model),
                answerRecords(kRecords, kOneRepeat), answerScript());
        EXPECT_EQ(postedLogins(*server), answerLogins(kRecords, kOneRepeat));
        EXPECT_EQ(boxTextsButTip(), QStringList{closingBox(kRecords, kRecords)});
        EXPECT_TRUE(tracedTurnedAway(*ui).isEmpty());
    }
}

void AnswerPagesSuite::expectTheVerdictOnAPageGivenBackIsReadByItsWords()
{
    const Refusal cases[] = {
        {"pma", false, QStringLiteral("错误 ") + answerRefusal(QStringLiteral("pma")).arg(QStringLiteral("user3")), true,
         false, {}, true},
        {"rt", false, answerRefusal(QStringLiteral("rt")), true, false, {}, true},
        {"aspnetplain", false, answerRefusal(QStringLiteral("aspnetplain")), true, false, {}, true},
        {"phpdup", false, answerRefusal(QStringLiteral("phpdup")), true, true, answerThanks(), true},
        {"phpfull", false, answerRefusal(QStringLiteral("phpfull")), true, true, answerThanks(), true},
    };
    for (const Refusal& c : cases)
        expectRefused(c);
}

void AnswerPagesSuite::expectTheLibrariesMessagesAreReadByTheirWords()
{
    for (const char* model : {"layuimsg", "layuicry", "elinfo", "elementui", "jsonp"})
        expectRefused({model, false, answerRefusal(QLatin1String(model)), true, false, {}, true});
}

void AnswerPagesSuite::expectTheLibrariesErrorMessagesRefuseAndARunGoesOnAfterAStop()
{
    for (const char* model : {"antd", "naive", "jqvalidate"})
        expectRefused({model, false, answerRefusal(QLatin1String(model)), true, false, {}, true});

    // The site has the first record's login already: the run stops on it, and "录入" goes on
    // with the next record.
    SCOPED_TRACE("a stop, then 录入 again");
    serveAnswerPages(*server, {QStringLiteral("user1")});
    runByTests(formOf(QStringLiteral("naive")), QStringLiteral("answer-naive-stop.xlsx"), answerRecords(kRecords));
    const QString refusal = answerRefusal(QStringLiteral("naive"));
    EXPECT_EQ(postedLogins(*server), QStringList{"user1"});
    EXPECT_EQ(boxTextsButTip(),
              QStringList{"critical|" + runStoppedOnTurnedAwayMessage({{2, refusal}}, 3).replace("\r\n", "\n")});
    ASSERT_TRUE(win().CmdFill->isEnabled()) << "the box says to press 录入";
    server->clearRequests();
    ui->clearTrace();
    ui->click("CmdFill");
    EXPECT_EQ(postedLogins(*server), answerLogins(kRecords).mid(1)) << "every later record once";
    EXPECT_EQ(boxTextsButTip(), QStringList{closingBox(kRecords - 1, kRecords - 1)});
    EXPECT_TRUE(tracedTurnedAway(*ui).isEmpty());
}

void AnswerPagesSuite::expectTheFirstOrTwoInARowRefusedStopTheRun()
{
    const QString refusal = answerRefusal(QStringLiteral("rails"));
    const struct {
        const char* what;
        QStringList taken;       // logins the site has before the run
        QHash<int, int> repeats;
        int posted;              // records posted before the stop
        QList<TurnedAwayRecord> named;
    } cases[] = {
        {"the first record", {"user1"}, {}, 1, {{2, refusal}}},
        {"two in a row", {}, {{5, 1}, {6, 2}}, 6, {{6, refusal}, {7, refusal}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serveAnswerPages(*server, c.taken);
        runOver(formOf(QStringLiteral("rails")), QStringLiteral("answer-stop-%1.xlsx").arg(c.posted),
                answerRecords(kRecords, c.repeats), answerScript());
        EXPECT_EQ(postedLogins(*server), answerLogins(kRecords, c.repeats).mid(0, c.posted));
        const int nextRow = c.posted + 2;
        EXPECT_EQ(boxTextsButTip(),
                  QStringList{"critical|" + runStoppedOnTurnedAwayMessage(c.named, nextRow).replace("\r\n", "\n")});
        EXPECT_EQ(win().CurRecordRow, nextRow) << "the turned-away records are passed";
        EXPECT_EQ(win().LS->text(), turnedAwayStatus(c.named.last().row, refusal));
        EXPECT_FALSE(win().FillRunning);
    }
}

} // namespace ffill::test
