#include "support/ReactiveFormsSuite.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "common/Waits.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"

namespace ffill::test {

namespace {

const QString kPost = QStringLiteral("/reactive_post");
constexpr int kRecords = 10;

// The elements in the order the user confirms them (worksheet columns 1 to 9), the list that
// holds each, and the submit button last.
// The scan keys a field written name="x" id="id_x" "id" with its name, the header's log-in box
// "id" with the same name, and the submit button (name="createuser" id="createusersub") "id"
// with the name that is also its form's id.
struct Element {
    const char* list;
    const char* item;
    const char* kind;
    const char* key;
};
const Element kElements[] = {
    {"List1", "username", "文本域", "id"},    {"List1", "phone", "文本域", "id"},
    {"List4", "idType", "列表项", "id"},      {"List1", "idNo", "文本域", "id"},
    {"List4", "province", "列表项", "id"},    {"List4", "city", "列表项", "id"},
    {"List4", "area", "列表项", "id"},        {"List2", "gender", "单选项", "name"},
    {"List3", "newsletter", "复选项", "id"},  {"List5", "createuser", "提交/登录", "id"},
};

struct Record {
    QString username, phone, idTypeText, idType, idNo, provinceText, province, cityText, city, gender;
    bool ticked;
};

Record recordAt(int i)
{
    const bool guangdong = (i / 2) % 2 == 0;
    const int city = i % 2;
    return {QStringLiteral("用户%1").arg(i + 1),
            QStringLiteral("1390000%1").arg(i + 1, 4, 10, QLatin1Char('0')),
            i % 2 == 0 ? QStringLiteral("身份证") : QStringLiteral("护照"),
            i % 2 == 0 ? QStringLiteral("id") : QStringLiteral("passport"),
            QStringLiteral("44010119900101%1").arg(i + 1, 4, 10, QLatin1Char('0')),
            guangdong ? QStringLiteral("广东") : QStringLiteral("浙江"),
            guangdong ? QStringLiteral("gd") : QStringLiteral("zj"),
            guangdong ? QStringList{"广州", "深圳"}[city] : QStringList{"杭州", "宁波"}[city],
            guangdong ? QStringList{"gz", "sz"}[city] : QStringList{"hz", "nb"}[city],
            i % 3 == 0 ? QStringLiteral("f") : QStringLiteral("m"),
            i % 3 != 1};
}

QList<CellInput> records()
{
    QList<CellInput> cells;
    for (int k = 0; k < 9; ++k)
        cells << textCell(1, k + 1, QString::fromUtf8(kElements[k].item));
    for (int i = 0; i < kRecords; ++i) {
        const Record r = recordAt(i);
        const int row = i + 2;
        cells << textCell(row, 1, r.username) << textCell(row, 2, r.phone) << textCell(row, 3, r.idTypeText)
              << textCell(row, 4, r.idNo) << textCell(row, 5, r.provinceText) << textCell(row, 6, r.cityText)
              << textCell(row, 7, QStringLiteral("不限")) << textCell(row, 8, r.gender);
        if (r.ticked)
            cells << textCell(row, 9, QStringLiteral("是"));
    }
    return cells;
}

const QStringList kPosted = {"username", "phone", "idType", "idNo", "province", "city",
                             "area", "areaText", "gender", "newsletter"};

QStringList expectedPosts()
{
    QStringList out;
    for (int i = 0; i < kRecords; ++i) {
        const Record r = recordAt(i);
        out << QStringList{r.username, r.phone, r.idType, r.idNo, r.province, r.city, QString(), QStringLiteral("不限"),
                           r.gender, r.ticked ? QStringLiteral("1") : QStringLiteral("0")}
                   .join(QLatin1Char('|'));
    }
    return out;
}

QStringList posts(const LoopbackServer& server)
{
    QStringList out;
    for (const HttpRequest& request : server.requestsTo(kPost)) {
        QStringList values;
        for (const QString& name : kPosted)
            values << request.field(name);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

void ReactiveFormsSuite::startSuite(Browser browser)
{
    browser_ = browser;
    useWindow(new OfficeWindow(QStringLiteral("/reactive_react.html")));
    server->setHandler(kPost, [](const HttpRequest&) { return HttpResponse::html(QStringLiteral("ok")); });
    ASSERT_TRUE(window->startWithOffice());
}

void ReactiveFormsSuite::SetUp()
{
    beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames", "ChNoUpScript"});
}

void ReactiveFormsSuite::openByUser(const QString& path)
{
    if (browser_ == Browser::External)
        openExternallyByUser(*ui, server->url(path));
    else
        openPageByUser(*ui, server->url(path));
}

// Each element selected in its list (the sign-up form's user name is the last "username" of
// List1: the header's log-in box comes first), tested with a value of the user's and confirmed.
void ReactiveFormsSuite::confirmScript()
{
    FFill& w = win();
    ASSERT_EQ(w.MS->Rows(), 1) << "the initialisation began a new script";
    for (int k = 0; k < 10; ++k) {
        const Element& e = kElements[k];
        SCOPED_TRACE(e.item);
        QListWidget* list = ui->find<QListWidget>(QString::fromUtf8(e.list));
        ASSERT_TRUE(list);
        const QList<QListWidgetItem*> found = list->findItems(QString::fromUtf8(e.item), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        ui->select(QString::fromUtf8(e.list), list->row(found.last()));
        if (QString::fromUtf8(e.list) == QLatin1String("List1"))
            ui->type(QStringLiteral("TTest"), QStringLiteral("t%1").arg(k));
        else if (w.CmbList->isVisible() && w.CmbList->count() > 0)
            ui->select(QStringLiteral("CmbList"), w.CmbList->count() > 1 ? 1 : 0);
        const int postsBefore = int(server->requestsTo(kPost).size());
        ui->click(QStringLiteral("CmdTest"));
        if (k == 8) {
            // The check box's test ticked the box.
            EXPECT_EQ(w.CheckTestResult.toString(), QStringLiteral("是"));
        }
        if (k == 9) {
            // The submit button's test pressed the button (never the form of that id): the
            // page's script posted once.
            EXPECT_TRUE(waitUntil([&] { return server->requestsTo(kPost).size() > postsBefore; }, 10000));
        }
        ASSERT_TRUE(w.CmdConfirm->isEnabled());
        ui->click(QStringLiteral("CmdConfirm"));
        ASSERT_EQ(w.MS->Rows(), k + 2);
        EXPECT_EQ(w.MS->RowCells(k + 1).mid(0, 3),
                  QStringList({QString::fromUtf8(e.kind), QString::fromUtf8(e.key), QString::fromUtf8(e.item)}));
    }
}

void ReactiveFormsSuite::runRecords(const QString& book)
{
    const QString prefixed = browser_ == Browser::External ? QStringLiteral("ext-") + book : book;
    chooseWorkbook(make(prefixed, records()));
    server->clearRequests();
    ui->clearTrace();
    ui->setChecked(QStringLiteral("ChAuto"), true);
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click(QStringLiteral("CmdFill"));
}

bool ReactiveFormsSuite::scriptBuiltByUser(const QString& path)
{
    openByUser(path);
    ui->click("CmdInit");
    confirmScript();
    return !::testing::Test::HasFatalFailure();
}

void ReactiveFormsSuite::expectEveryRecordPostedOnce(const QString& path)
{
    SCOPED_TRACE(path.toStdString());
    if (!scriptBuiltByUser(path))
        return;
    runRecords(QStringLiteral("reactive-%1.xlsx").arg(path.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0)));
    EXPECT_EQ(posts(*server), expectedPosts());
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
}

void ReactiveFormsSuite::expectAFieldThePageClearsStopsTheRecord(const QString& path)
{
    SCOPED_TRACE(path.toStdString());
    if (!scriptBuiltByUser(path))
        return;
    runRecords(QStringLiteral("reactive-clear-%1.xlsx").arg(path.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0)));
    EXPECT_EQ(server->requestsTo(kPost).size(), 0);
    UnplacedValue phone{UnplacedValue::Reason::ValueChanged, QStringLiteral("phone"), recordAt(0).phone};
    EXPECT_EQ(boxTextsButTip(),
              QStringList{"critical|" + runStoppedOnRecordMessage(2, unplacedValueCause(phone)).replace("\r\n", "\n")});
}

} // namespace ffill::test
