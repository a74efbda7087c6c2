// The user's own clicks and picks reach the same handlers as presses from code, and the
// handlers tell the two apart where they must (busy refusal, parameter choice, address pick
// during a configuration load).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QWebEngineView>

#include "common/Dispatcher.h"
#include "support/LoopbackServer.h"
#include "support/UiDriver.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class UserActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setResponse(QStringLiteral("/other.html"),
                           HttpResponse::html(QStringLiteral("<title>other</title><p>other</p>")));
        UiOptions options;
        options.presets = {server.url(QStringLiteral("/form.html"))};
        ui = std::make_unique<UiDriver>(options);
        ASSERT_TRUE(ui->start());
        ui->clearTrace();
        server.clearRequests();
    }
    int formRequests() const { return server.requestsTo(QStringLiteral("/form.html")).size(); }

    LoopbackServer server{QStringLiteral(FFILL_DEMO_DIR)};
    std::unique_ptr<UiDriver> ui;
};

TEST_F(UserActionsTest, OpenCommandAndBusyRefusal)
{
    FFill& w = ui->window();
    ui->click(QStringLiteral("CmdOpen"));
    EXPECT_EQ(formRequests(), 1);
    EXPECT_EQ(ui->beeps(), 0);
    EXPECT_TRUE(w.CmdOpen->isEnabled());

    // While a fill runs the click and a press from code only beep.
    w.FillRunning = true;
    ui->click(QStringLiteral("CmdOpen"));
    ui->press(QStringLiteral("CmdOpen"));
    EXPECT_EQ(ui->beeps(), 2);
    EXPECT_EQ(formRequests(), 1);
    // The address pick returns silently while a fill runs.
    ui->select(QStringLiteral("CmbUrls"), 0);
    EXPECT_EQ(ui->beeps(), 2);
    EXPECT_EQ(formRequests(), 1);
    w.FillRunning = false;

    // A typed address is opened and kept in the list once, as typed.
    const QString other = server.url(QStringLiteral("/other.html"));
    w.CmbUrls->setEditText(QString());
    ui->type(QStringLiteral("CmbUrls"), other);
    ui->click(QStringLiteral("CmdOpen"));
    EXPECT_EQ(server.requestsTo(QStringLiteral("/other.html")).size(), 1);
    EXPECT_EQ(w.WB->title(), QStringLiteral("other"));
    EXPECT_EQ(w.CmbUrls->findText(other), 1);
    // An address that differs only in letter case is opened but not added.
    w.CmbUrls->setEditText(server.url(QStringLiteral("/OTHER.html")));
    ui->press(QStringLiteral("CmdOpen"));
    EXPECT_EQ(w.CmbUrls->count(), 2);
}

TEST_F(UserActionsTest, SiteAndParameterChoices)
{
    FFill& w = ui->window();
    // Picking the generic entry again runs its handler again: one more beep, no page.
    ui->select(QStringLiteral("CmbCustm"), 0);
    EXPECT_EQ(ui->beeps(), 1);
    EXPECT_EQ(formRequests(), 0);

    // A parameter set in code while another control has the focus opens nothing.
    w.CmbParams->show();
    Dispatcher::setListIndex(w.CmbParams, 0);
    EXPECT_EQ(formRequests(), 0);
    EXPECT_FALSE(w.CmbVol->isHidden());  // follows the parameter combo's visibility

    // The user's own pick opens the page.
    ui->select(QStringLiteral("CmbParams"), 0);
    EXPECT_EQ(formRequests(), 1);
}

TEST_F(UserActionsTest, AddressPickDuringAConfigurationLoadAsksFirst)
{
    FFill& w = ui->window();
    w.ConfigLoading = true;
    ui->answer(QStringLiteral("no"));
    Dispatcher::setListIndex(w.CmbUrls, 0);
    EXPECT_FALSE(w.ConfigLoading);
    EXPECT_EQ(formRequests(), 0);
    const QList<QJsonObject> boxes = ui->boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].value(QStringLiteral("buttons")).toString(), QStringLiteral("yesno"));
    EXPECT_EQ(boxes[0].value(QStringLiteral("default")).toString(), QStringLiteral("no"));
    EXPECT_TRUE(boxes[0].value(QStringLiteral("text")).toString().startsWith(QStringLiteral("载入配置文件时需要自动打开目标网页吗？")));

    w.ConfigLoading = true;
    ui->answer(QStringLiteral("yes"));
    Dispatcher::setListIndex(w.CmbUrls, 0);
    EXPECT_EQ(formRequests(), 1);
}

} // namespace
