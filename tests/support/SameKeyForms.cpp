#include "support/SameKeyForms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>

#include "common/ItemTexts.h"
#include "common/Waits.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "script_editor/ElementTestFailure.h"
#include "script_editor/ScriptGrid.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/RunBoxes.h"
#include "support/UiDriver.h"
#include "support/UserScript.h"

namespace ffill::test {

namespace {

const QString kAnswer = QStringLiteral("/samekey_answer");
const QString kRefresh = QStringLiteral("/samekey_refresh");
const QString kHeaderPage = QStringLiteral("/samekey_header.html");
constexpr int kRecords = 8;

QString valueOf(const QString& field, int record)
{
    return QStringLiteral("%1-%2").arg(field).arg(record + 1, 2, 10, QLatin1Char('0'));
}

QList<CellInput> records(const SameKeyForm& form)
{
    QList<CellInput> cells = {textCell(1, 1, form.fields[0]), textCell(1, 2, form.fields[1])};
    for (int i = 0; i < kRecords; ++i)
        cells << textCell(i + 2, 1, valueOf(form.fields[0], i)) << textCell(i + 2, 2, valueOf(form.fields[1], i));
    return cells;
}

QString postedLine(const HttpRequest& request, const SameKeyForm& form)
{
    return QStringList{request.field(form.fields[0]), request.field(form.fields[1]), request.field(form.submitName)}
        .join(QLatin1Char('|'));
}

QStringList posts(const LoopbackServer& server, const SameKeyForm& form)
{
    QStringList out;
    for (const HttpRequest& request : server.requestsTo(kAnswer))
        out << postedLine(request, form);
    return out;
}

void openByUser(OfficeWindow& window, SameKeyBrowser browser, const QString& path)
{
    if (browser == SameKeyBrowser::External)
        openExternallyByUser(*window.ui, window.server->url(path));
    else
        openPageByUser(*window.ui, window.server->url(path));
}

// The user's script: the page initialised, the two text fields tested and confirmed, then the
// submit item picked among List5's, tested (one post of the tested values: the element the run
// presses) and confirmed.
void confirmScript(OfficeWindow& window, SameKeyBrowser browser, const SameKeyForm& form, const QString& path)
{
    UiDriver& ui = *window.ui;
    FFill& w = ui.window();
    openByUser(window, browser, path);
    ui.click(QStringLiteral("CmdInit"));
    ASSERT_EQ(w.MS->Rows(), 1) << "the initialisation began a new script";
    EXPECT_EQ(itemTexts(w.List5), form.submitItems) << "items of one name told apart by what they show";
    window.server->clearRequests();
    if (form.submitTestedFirst) {
        selectListItem(ui, QStringLiteral("List5"), form.submitItem);
        ui.click(QStringLiteral("CmdTest"));
        ASSERT_TRUE(w.CmdConfirm->isEnabled());
    }
    for (int k = 0; k < 2; ++k) {
        selectListItem(ui, QStringLiteral("List1"), form.fields[k]);
        ui.type(QStringLiteral("TTest"), QStringLiteral("t-") + form.fields[k]);
        ui.click(QStringLiteral("CmdTest"));
        ASSERT_TRUE(w.CmdConfirm->isEnabled());
        ui.click(QStringLiteral("CmdConfirm"));
    }
    selectListItem(ui, QStringLiteral("List5"), form.submitItem);
    ui.click(QStringLiteral("CmdTest"));
    ASSERT_TRUE(w.CmdConfirm->isEnabled());
    ui.click(QStringLiteral("CmdConfirm"));
    ASSERT_EQ(w.MS->Rows(), 4);
    EXPECT_EQ(w.MS->RowCells(3).mid(0, 3), QStringList({QStringLiteral("提交/登录")}) + form.submitRow)
        << "the key stored in the script is the element's, whatever its caption";
}

} // namespace

const QList<SameKeyForm>& sameKeyForms()
{
    static const QList<SameKeyForm> forms = {
        {"a header's switch of the name of the form's submit, ids drawn anew at every load", kHeaderPage,
         {"user_name", "email"},
         {"btn_submit（Disable auto refresh）", "btn_submit（Add）"},
         "btn_submit（Add）",
         {"id", "btn_submit"},
         "btn_submit",
         "Add",
         true},
        {"the submit twice, a copy in a closed details block first", "/samekey_twice.html",
         {"Subject", "Content"},
         {"SubmitTicket（Create (details)）", "SubmitTicket（Create）"},
         "SubmitTicket（Create）",
         {"name", "SubmitTicket"},
         "SubmitTicket",
         "Create"},
        {"a Save at the top and at the bottom", "/samekey_save.html",
         {"fullname", "phone"},
         {"save（保存，第1个）", "save（保存，第2个）"},
         "save（保存，第2个）",
         {"name", "save"},
         "save",
         "保存"},
    };
    return forms;
}

void serveSameKeyForms(OfficeWindow& window)
{
    window.server->setHandler(kHeaderPage, [](const HttpRequest&) {
        QFile file(QStringLiteral(FFILL_FIXTURES_DIR) + kHeaderPage);
        if (!file.open(QIODevice::ReadOnly))
            return HttpResponse::html(QStringLiteral("missing"), 404);
        const QString drawn = QString::number(QRandomGenerator::global()->generate(), 36);
        return HttpResponse::html(QString::fromUtf8(file.readAll()).replace(QStringLiteral("{drawn}"), drawn));
    });
    window.server->setResponse(kAnswer, HttpResponse::html(QStringLiteral(
                                            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>saved</title>"
                                            "</head><body>已保存</body></html>")));
    window.server->setResponse(kRefresh, HttpResponse::html(QStringLiteral("自动刷新已关闭")));
}

void expectEachRecordPostedOnce(OfficeWindow& window, SameKeyBrowser browser, const SameKeyForm& form)
{
    SCOPED_TRACE(form.what);
    LoopbackServer& server = *window.server;
    confirmScript(window, browser, form, form.page);
    if (::testing::Test::HasFatalFailure())
        return;
    // Each test pressed the form's own submit, once: the form as it stood (empty before the
    // fields' tests), then its tested values; no other form's post.
    QStringList tested;
    if (form.submitTestedFirst)
        tested << QStringLiteral("||") + form.submitValue;
    tested << QStringList({QStringLiteral("t-") + form.fields[0], QStringLiteral("t-") + form.fields[1], form.submitValue})
                  .join(QLatin1Char('|'));
    EXPECT_EQ(posts(server, form), tested);
    EXPECT_EQ(server.requestsTo(kRefresh).size(), 0);

    runRecordsByUser(window, QStringLiteral("samekey-%1-%2.xlsx")
                                 .arg(browser == SameKeyBrowser::External ? "ext" : "emb")
                                 .arg(form.page.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0)),
                     records(form));
    QStringList expected;
    for (int i = 0; i < kRecords; ++i)
        expected << QStringList{valueOf(form.fields[0], i), valueOf(form.fields[1], i), form.submitValue}.join('|');
    EXPECT_EQ(posts(server, form), expected);
    EXPECT_EQ(server.requestsTo(kRefresh).size(), 0) << "the header's form is never posted";
    EXPECT_EQ(window.boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
}

void expectAnotherFormsPostStopsTheRecord(OfficeWindow& window, SameKeyBrowser browser)
{
    LoopbackServer& server = *window.server;
    const auto headerPosts = [&] {
        QList<HttpRequest> posts = server.requestsTo(kRefresh);
        for (const HttpRequest& r : server.requestsTo(kHeaderPage))
            if (r.method == "POST")
                posts.append(r);
        return int(posts.size());
    };
    const SameKeyForm header = sameKeyForms().first();
    const struct {
        const char* what;
        const char* query;
        QStringList submitItems;
        QString submitItem;
        QStringList submitRow;
    } ways[] = {
        {"the page's Add posts the header's form by its script", "?add=header", header.submitItems, header.submitItem,
         header.submitRow},
        {"the header's own button confirmed; the browser submits its form, loading the page again",
         "?submit=browser", {"提交0", "btn_submit"}, "提交0", {"button", ""}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        SameKeyForm form = header;
        form.submitTestedFirst = false;
        form.submitItems = way.submitItems;
        form.submitItem = way.submitItem;
        form.submitRow = way.submitRow;
        confirmScript(window, browser, form, kHeaderPage + QLatin1String(way.query));
        if (::testing::Test::HasFatalFailure())
            return;
        // The test posted the header's form alone; the user saw nothing of the test's values.
        EXPECT_TRUE(waitUntil([&] { return headerPosts() == 1; }, 10000));
        EXPECT_EQ(server.requestsTo(kAnswer).size(), 0);

        const QString book = QStringLiteral("samekey-other-%1-%2.xlsx")
                                 .arg(browser == SameKeyBrowser::External ? "ext" : "emb")
                                 .arg(QString::fromLatin1(way.query).section(QLatin1Char('='), 1));
        runRecordsByUser(window, book, records(form));
        EXPECT_EQ(server.requestsTo(kAnswer).size(), 0);
        EXPECT_EQ(headerPosts(), 1) << "the first record's click, and no record after it";
        const QString stopped =
            runStoppedOnRecordMessage(2, kAnotherFormSent).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(window.boxTextsButTip(), QStringList{QStringLiteral("critical|") + stopped});
    }
}

void expectATestThatCannotPressSaysSo(OfficeWindow& window, SameKeyBrowser browser)
{
    UiDriver& ui = *window.ui;
    FFill& w = ui.window();
    openByUser(window, browser, QStringLiteral("/samekey_step.html"));
    ui.click(QStringLiteral("CmdInit"));
    selectListItem(ui, QStringLiteral("List1"), QStringLiteral("code"));
    ui.type(QStringLiteral("TTest"), QStringLiteral("4711"));
    ui.click(QStringLiteral("CmdTest"));
    ASSERT_TRUE(w.CmdConfirm->isEnabled());
    ui.click(QStringLiteral("CmdConfirm"));
    ASSERT_FALSE(w.CmdConfirm->isEnabled());

    ui.clearTrace();
    selectListItem(ui, QStringLiteral("List5"), QStringLiteral("next"));
    ui.click(QStringLiteral("CmdTest"));
    EXPECT_EQ(window.boxTexts(),
              QStringList{QStringLiteral("critical|") + elementTestFailureMessage(QStringLiteral("next"),
                                                                                 QStringLiteral("no element"))});
    EXPECT_FALSE(w.CmdConfirm->isEnabled()) << "nothing untested is offered for confirmation";
    bool traced = false;
    for (const QJsonObject& event : ui.trace())
        traced = traced || event.value(QStringLiteral("kind")).toString() == QLatin1String("test");
    EXPECT_TRUE(traced) << "the page's answer goes to the trace";
    EXPECT_EQ(window.server->requestsTo(kAnswer).size(), 0);
}

} // namespace ffill::test
