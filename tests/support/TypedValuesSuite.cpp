#include "support/TypedValuesSuite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPushButton>

#include "fill_engine/PageFill.h"
#include "fill_engine/RecordFailure.h"
#include "fill_engine/SentFields.h"
#include "main_window/FFill.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"

namespace ffill::test {

namespace {

constexpr int kTypedRecords = 8;

QString textRow(const char* id, int column)
{
    return QStringLiteral("文本域\tid\t%1\t\t%2\t\t\t\t0\t").arg(QString::fromUtf8(id)).arg(column);
}

QString submitRow(const char* id)
{
    return QStringLiteral("提交/登录\tid\t%1\t\t\t\t\t\t0\t").arg(QString::fromUtf8(id));
}

// A title row and a record a row, cells in the order given.
QList<CellInput> book(const QStringList& titles, const QList<QStringList>& records)
{
    QList<CellInput> cells;
    for (int c = 0; c < titles.size(); ++c)
        cells << textCell(1, c + 1, titles.at(c));
    for (int r = 0; r < records.size(); ++r) {
        for (int c = 0; c < records.at(r).size(); ++c)
            cells << textCell(r + 2, c + 1, records.at(r).at(c));
    }
    return cells;
}

// The named fields of each request to `path` (form fields), "a|b|...".
QStringList fieldsPosted(const LoopbackServer& server, const QString& path, const QStringList& names)
{
    QStringList out;
    for (const HttpRequest& r : server.requestsTo(path)) {
        QStringList values;
        for (const QString& name : names)
            values << r.field(name);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QString stoppedBox(const QString& message)
{
    return QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void TypedValuesSuite::startTypedSuite(Browser browser)
{
    startSuite(browser);
    const HttpResponse page = HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                                "<title>answer</title></head><body>已收到</body></html>"));
    const HttpResponse json{200, {{"Content-Type", "application/json"}}, "{\"ok\":true}"};
    server->setResponse(QStringLiteral("/typed_post"), page);
    server->setResponse(QStringLiteral("/typed_amount"), json);
    server->setResponse(QStringLiteral("/typed_json"), json);
    server->setResponse(QStringLiteral("/typed_capital"), json);
    server->setResponse(QStringLiteral("/typed_element"), json);
}

void TypedValuesSuite::expectTotalsComputedOnKeyupArePostedRight()
{
    QList<QStringList> records;
    QStringList expected;
    for (int i = 1; i <= kTypedRecords; ++i) {
        const QString price = QStringLiteral("%1.5").arg(i * 3);
        const QString qty = QString::number(i);
        records << QStringList{QStringLiteral("商品%1").arg(i), price, qty};
        expected << QStringList{records.last().at(0), price, qty, QString::number(price.toDouble() * i, 'f', 2)}.join('|');
    }
    runOver(QStringLiteral("/typed_total.html"), QStringLiteral("typed-total.xlsx"),
            book({"商品", "单价", "数量"}, records), {textRow("item", 1), textRow("price", 2), textRow("qty", 3), submitRow("send")});
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "price", "qty", "total"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kTypedRecords, kTypedRecords)});
}

void TypedValuesSuite::expectAWeightThePageTakesThePointOutOfStopsItsRecord()
{
    QList<QStringList> records;
    QStringList expected;
    for (int i = 1; i <= kTypedRecords; ++i) {
        const QString weight = i == kTypedRecords ? QStringLiteral("72.5") : QString::number(50 + i);
        records << QStringList{QStringLiteral("体检%1").arg(i), weight};
        if (i < kTypedRecords)
            expected << records.last().join('|');
    }
    runOver(QStringLiteral("/typed_weight.html"), QStringLiteral("typed-weight.xlsx"), book({"姓名", "体重"}, records),
            {textRow("item", 1), textRow("weight", 2), submitRow("send")});
    const UnplacedValue weight{UnplacedValue::Reason::ValueChanged, QStringLiteral("weight"), QStringLiteral("72.5"),
                               QStringLiteral("725")};
    const QString stopped = "critical|" + stoppedBox(runStoppedOnRecordMessage(kTypedRecords + 1, unplacedValueCause(weight)));
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "weight"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{stopped});

    // "录入" again: the record stops again before its click.
    ui->clearTrace();
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "weight"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{stopped});
}

void TypedValuesSuite::expectAnIdThePageTakesTheCheckLetterOutOfStopsItsRecord()
{
    // Resident ID numbers; the fifth ends in its check letter X, which the field takes out.
    const QStringList ids = {"110101199003074513", "310104198512315210", "440301200011110034",
                             "510107197902140025", "43020319830115246X", "320102199503210016",
                             "330106200110100047", "120101198802280038"};
    QList<QStringList> records;
    QStringList expected;
    for (int i = 0; i < kTypedRecords; ++i) {
        records << QStringList{QStringLiteral("居民%1").arg(i + 1), ids.at(i)};
        if (i < 4)
            expected << records.last().join('|');
    }
    runOver(QStringLiteral("/typed_idcard.html"), QStringLiteral("typed-idcard.xlsx"), book({"姓名", "身份证号"}, records),
            {textRow("item", 1), textRow("idcard", 2), submitRow("send")});
    const UnplacedValue idcard{UnplacedValue::Reason::ValueChanged, QStringLiteral("idcard"),
                               QStringLiteral("43020319830115246X"), QStringLiteral("43020319830115246")};
    const QString stopped = "critical|" + stoppedBox(runStoppedOnRecordMessage(6, unplacedValueCause(idcard)));
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "idcard"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{stopped});
    EXPECT_EQ(win().CurRecordRow, 6) << "nothing counted for it";

    // "录入" again: the record stops again before its click.
    ui->clearTrace();
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "idcard"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{stopped});
    EXPECT_EQ(win().CurRecordRow, 6);
}

void TypedValuesSuite::expectADateTheMaskRegroupsStopsItsRecord()
{
    // The fourth date's month and day have one digit each: its digits, joined, are those of
    // the date the mask shows.
    const QStringList dates = {"1990/10/25", "1985/12/31", "2000/11/11", "2024/1/12",
                               "1983/1/15",  "1979/2/14",  "1995/3/21",  "2001/10/10"};
    QList<QStringList> records;
    for (int i = 0; i < kTypedRecords; ++i)
        records << QStringList{QStringLiteral("登记%1").arg(i + 1), dates.at(i)};
    const QStringList expected = {"登记1|1990-10-25", "登记2|1985-12-31", "登记3|2000-11-11"};
    runOver(QStringLiteral("/typed_date.html"), QStringLiteral("typed-date.xlsx"), book({"姓名", "出生日期"}, records),
            {textRow("item", 1), textRow("birth", 2), submitRow("send")});
    const UnplacedValue birth{UnplacedValue::Reason::ValueChanged, QStringLiteral("birth"), QStringLiteral("2024/1/12"),
                              QStringLiteral("2024-11-2")};
    const QString stopped = "critical|" + stoppedBox(runStoppedOnRecordMessage(5, unplacedValueCause(birth)));
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "birth"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{stopped});

    // "录入" again: the record stops again before its click.
    ui->clearTrace();
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_EQ(fieldsPosted(*server, "/typed_post", {"item", "birth"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{stopped});
}

void TypedValuesSuite::expectAmountsInThePagesFormatAreSentWithoutStop()
{
    const QStringList amounts = {"1000", "36.5", "99", "1234567.8", "0.5", "12", "250.75", "8000"};
    const QStringList shown = {"1,000.00", "36.50", "99.00", "1,234,567.80", "0.50", "12.00", "250.75", "8,000.00"};
    QList<QStringList> records;
    QStringList expected;
    for (int i = 0; i < kTypedRecords; ++i) {
        records << QStringList{QStringLiteral("款项%1").arg(i + 1), amounts.at(i)};
        expected << records.last().at(0) + '|' + shown.at(i);
    }
    runOver(QStringLiteral("/typed_amount.html"), QStringLiteral("typed-amount.xlsx"), book({"项目", "金额"}, records),
            {textRow("item", 1), textRow("amount", 2), submitRow("send")});
    EXPECT_EQ(fieldsPosted(*server, "/typed_amount", {"item", "amount"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kTypedRecords, kTypedRecords)});
}

namespace {

// The JSON bodies posted to `path`: the values of `names`, "a|b|...", a number in its shortest
// digits.
QStringList jsonPosted(const LoopbackServer& server, const QString& path, const QStringList& names)
{
    QStringList out;
    for (const HttpRequest& r : server.requestsTo(path)) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        QStringList values;
        for (const QString& name : names) {
            const QJsonValue v = body.value(name);
            values << (v.isDouble() ? QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest) : v.toString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

void TypedValuesSuite::expectAmountsPostedAsJsonNumbersAreSentWithoutStop()
{
    const QList<double> amounts = {500000, 1000000, 0.00001, 100000, 2500000, 36.5, 1200000, 30000000};
    QList<CellInput> cells = {textCell(1, 1, QStringLiteral("企业名称")), textCell(1, 2, QStringLiteral("注册资本"))};
    QStringList expected;
    for (int i = 0; i < kTypedRecords; ++i) {
        const QString company = QStringLiteral("企业%1").arg(i + 1);
        cells << textCell(i + 2, 1, company) << numberCell(i + 2, 2, amounts.at(i));
        expected << company + '|' + QString::number(amounts.at(i), 'f', QLocale::FloatingPointShortest);
    }
    runOver(QStringLiteral("/typed_capital.html"), QStringLiteral("typed-capital.xlsx"), cells,
            {textRow("company", 1), textRow("capital", 2), submitRow("save")});
    EXPECT_EQ(jsonPosted(*server, "/typed_capital", {"company", "capital"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kTypedRecords, kTypedRecords)});
}

void TypedValuesSuite::expectDatesOfAnElementUiPickerArePosted()
{
    // The workbook's dates are office dates; the page has no ids, so its boxes go by their place.
    const QDate nullDate(1899, 12, 30);
    QList<CellInput> cells = {textCell(1, 1, QStringLiteral("姓名")), textCell(1, 2, QStringLiteral("出生日期"))};
    QStringList expected;
    for (int i = 0; i < kTypedRecords; ++i) {
        const QString name = QStringLiteral("赵%1").arg(i + 1);
        const QDate birth(1980 + i, 1 + i, 5 + 3 * i);
        cells << textCell(i + 2, 1, name) << numberCell(i + 2, 2, double(nullDate.daysTo(birth)), "YYYY-MM-DD");
        expected << name + '|' + birth.toString(Qt::ISODate);
    }
    runOver(QStringLiteral("/typed_element_date.html"), QStringLiteral("typed-element-date.xlsx"), cells,
            {QStringLiteral("文本域\tinput\t\t0\t1\t\t\t\t0\t"), QStringLiteral("文本域\tinput\t\t1\t2\t\t\t\t0\t"),
             submitRow("save")});
    EXPECT_EQ(jsonPosted(*server, "/typed_element", {"name", "birth"}), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kTypedRecords, kTypedRecords)});
}

namespace {

// The widget form's records and script, and what the page posted of each,
// "name|phone|pwd|province".
QList<QStringList> widgetRecords()
{
    QList<QStringList> records;
    for (int i = 1; i <= kTypedRecords; ++i)
        records << QStringList{QStringLiteral("王%1").arg(i), QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')),
                               QStringLiteral("pw%1").arg(i), i % 2 ? QStringLiteral("四川省") : QStringLiteral("广东省")};
    return records;
}

// The password, which the page posts hashed, is not taken for a field sent otherwise.
const QStringList kWidgetScript = {textRow("name", 1), textRow("phone", 2), textRow("pwd", 3), textRow("province", 4),
                                   submitRow("save")};

QStringList widgetPosts(const LoopbackServer& server)
{
    QStringList out;
    for (const HttpRequest& r : server.requestsTo("/typed_json")) {
        const QJsonObject form = QJsonDocument::fromJson(r.body).object().value("form").toObject();
        out << QStringList{form.value("name").toString(), form.value("phone").toString(), form.value("pwd").toString(),
                           form.value("region").toObject().value("province").toString()}
                   .join('|');
    }
    return out;
}

QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

// The page posts its own state: the password hashed (reversed here), the province the
// widget's list never set empty.
QStringList widgetPostsExpected()
{
    QStringList out;
    for (const QStringList& r : widgetRecords())
        out << QStringList{r.at(0), r.at(1), QStringLiteral("h:") + reversed(r.at(2)), QString()}.join('|');
    return out;
}

const FieldSentOtherwise kProvinceNotSent{QStringLiteral("province"), QStringLiteral("四川省"), QString()};

} // namespace

void TypedValuesSuite::expectAFieldThePageDidNotSendStopsTheRunAfterItsRecord()
{
    const QStringList expected = widgetPostsExpected();
    const auto posts = [&] { return widgetPosts(*server); };
    runOver(QStringLiteral("/typed_widget.html"), QStringLiteral("typed-widget.xlsx"),
            book({"姓名", "电话", "密码", "省份"}, widgetRecords()), kWidgetScript);
    EXPECT_EQ(posts(), expected.mid(0, 1));
    const FieldSentOtherwise province = kProvinceNotSent;
    EXPECT_EQ(boxTextsButTip(), QStringList{"exclamation|" + stoppedBox(runStoppedOnFieldsSentMessage(2, {province}))});

    // "录入" goes on with the next record and runs the rest to the end.
    ui->clearTrace();
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_EQ(posts(), expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kTypedRecords - 1, kTypedRecords - 1)});
}

void TypedValuesSuite::expectAFieldThePageDidNotSendIsNamedAfterASubmissionByHand()
{
    prepareRun(QStringLiteral("/typed_widget.html"), QStringLiteral("typed-widget-hand.xlsx"),
               book({"姓名", "电话", "密码", "省份"}, widgetRecords()), kWidgetScript);
    ui->click("CmdTry");
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click("CmdFill");
    ASSERT_TRUE(win().CmdSubmit->isEnabled());
    ui->clearTrace();
    ui->click("CmdSubmit");
    EXPECT_EQ(widgetPosts(*server), widgetPostsExpected().mid(0, 1));
    EXPECT_EQ(boxTexts(), QStringList{"exclamation|" + stoppedBox(fieldsSentOtherwiseMessage(2, {kProvinceNotSent}))});
    EXPECT_EQ(win().CurRecordRow, 3) << "the record counts as sent";
}

} // namespace ffill::test
