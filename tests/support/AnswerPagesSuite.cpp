#include "support/AnswerPagesSuite.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>

#include "fill_engine/FillRunSummary.h"
#include "fill_engine/TurnedAway.h"
#include "main_window/FFill.h"
#include "support/AnswerPages.h"
#include "support/QStringPrinting.h"
#include "support/UiDriver.h"

namespace ffill::test {

namespace {

// The eighth record repeats the third's login.
const QHash<int, int> kOneRepeat = {{8, 3}};

QString formOf(const QString& model, bool framed = false)
{
    return (framed ? QStringLiteral("/answer_framed") : kAnswerFormPath) + QStringLiteral("?model=") + model;
}

// The closing box of a run of `records` records on the generic site.
QString closingBox(int submitted, int records, const QList<TurnedAwayRecord>& turnedAway = {})
{
    return QStringLiteral("information|") +
           autoRunSummary(0, 0, 0, 0, submitted, records, turnedAway).replace("\r\n", "\n");
}

// What the trace says of records turned away.
QStringList tracedTurnedAway(const UiDriver& ui)
{
    QStringList out;
    for (const QJsonObject& event : ui.trace()) {
        if (event.value(QStringLiteral("kind")).toString() == QLatin1String("turnedAway"))
            out << event.value(QStringLiteral("text")).toString();
    }
    return out;
}

} // namespace

void AnswerPagesSuite::startAnswerSuite(Browser browser)
{
    startSuite(browser);
    serveAnswerPages(*server);
}

void AnswerPagesSuite::expectTheRefusedRecordIsNamedAndCountedApart()
{
    const struct {
        const char* model;
        bool framed;
    } cases[] = {{"django", false}, {"wiki", false}, {"rails", false}, {"blog", false}, {"django", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.framed ? " in a frame" : ""));
        serveAnswerPages(*server);
        runOver(formOf(c.model, c.framed), QStringLiteral("answer-%1-%2.xlsx").arg(c.model).arg(c.framed),
                answerRecords(kRecords, kOneRepeat), answerScript(), c.framed);
        EXPECT_EQ(postedLogins(*server), answerLogins(kRecords, kOneRepeat));
        QString message = answerRefusal(c.model);
        if (QLatin1String(c.model) == QLatin1String("django"))
            message = QStringLiteral("Please correct the error below. ") + message;
        else if (QLatin1String(c.model) == QLatin1String("blog"))
            message = QStringLiteral("Error: ") + message;
        EXPECT_EQ(boxTextsButTip(), QStringList{closingBox(kRecords - 1, kRecords, {{9, message}})});
        EXPECT_EQ(tracedTurnedAway(*ui), QStringList{QStringLiteral("第9行：") + message});
        EXPECT_EQ(win().CurRecordRow, kRecords + 2);
    }
}

void AnswerPagesSuite::expectErrorsShownBeforeHiddenOrInPlaceCountEveryRecord()
{
    for (const char* model : {"always", "inplace"}) {
        SCOPED_TRACE(model);
        serveAnswerPages(*server);
        runOver(formOf(model), QStringLiteral("answer-%1.xlsx").arg(model), answerRecords(kRecords, kOneRepeat),
                answerScript());
        EXPECT_EQ(postedLogins(*server), answerLogins(kRecords, kOneRepeat));
        EXPECT_EQ(boxTextsButTip(), QStringList{closingBox(kRecords, kRecords)});
        EXPECT_TRUE(tracedTurnedAway(*ui).isEmpty());
    }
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
