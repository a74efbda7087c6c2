// The company portal (customised site 6) in a window of its own, where it is the first site
// chosen: its login with the verification code the user types, the login kept once it worked,
// and the national volunteer site chosen after it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "common/ItemTexts.h"
#include "common/UserSettings.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "SitesWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

struct PortalWindow : SharedWindow {
    PortalWindow()
        : SharedWindow(QStringLiteral("/sites/s7_other.html"),
                       [](UiOptions& options, const LoopbackServer& server) { pointSitesAt(options, server); })
    {
        // The site lets in the code "ab12" only; otherwise the login page comes back as it was.
        server->setHandler(QStringLiteral("/sites/s6_signin"), [](const HttpRequest& r) {
            HttpResponse moved;
            moved.status = 302;
            const QByteArray to = r.field("code") == QStringLiteral("ab12") ? "/sites/s6_home.html"
                                                                              : "/sites/s6_login.html?lang=cn";
            moved.headers.append(qMakePair(QByteArray("Location"), to));
            return moved;
        });
        server->setResponse(QStringLiteral("/sites/s6_home.html"), HttpResponse::html("<title>home</title>"));
    }
};

// Types the user's next code into the page's verification field whenever the program has
// filled the login and the field stands empty (seen so on two ticks in a row). The same code is
// typed again until a sign-in carries it, since the program may empty the field after a code
// was typed into it: a user types the code once it is asked for.
class CodeTyper {
public:
    CodeTyper(FFill& w, const LoopbackServer& server, QStringList codes)
        : w_(w), server_(server), codes_(std::move(codes)), signinsBefore_(signins())
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { typeWhenEmpty(); });
        timer_.start(150);
    }
    // The codes that no sign-in carried yet.
    int left() const { return qMax(0, int(codes_.size()) - (signins() - signinsBefore_)); }

private:
    int signins() const { return int(server_.requestsTo(QStringLiteral("/sites/s6_signin")).size()); }
    void typeWhenEmpty()
    {
        const QJsonObject field = Locator::byId(QStringLiteral("ctl01_txtValidateNumber"));
        const JsResult code = w_.WBBrowser->call({}, QStringLiteral("getValue"), {field});
        const JsResult company =
            w_.WBBrowser->call({}, QStringLiteral("getValue"), {Locator::byId(QStringLiteral("ctl01_txtCopCode"))});
        const bool waiting = code.ok && code.value.toString().isEmpty() && company.ok
            && !company.value.toString().isEmpty();
        emptyTicks_ = waiting ? emptyTicks_ + 1 : 0;
        if (left() > 0 && emptyTicks_ >= 2) {
            w_.WBBrowser->call({}, QStringLiteral("setValue"), {field, codes_.at(codes_.size() - left())});
            emptyTicks_ = 0;
        }
    }
    FFill& w_;
    const LoopbackServer& server_;
    QStringList codes_;
    const int signinsBefore_;
    QTimer timer_;
    int emptyTicks_ = 0;
};

} // namespace

TEST(PortalSite, LogsInWithTheTypedCodeKeepsTheLoginAndLeavesTheStationsToSiteSeven)
{
    PortalWindow p;
    p.start();
    FFill& w = p.w();

    {
        CodeTyper typer(w, *p.server, {"ab12"});
        p.ui->select(QStringLiteral("CmbCustm"), 6);
        EXPECT_EQ(typer.left(), 0);
    }
    // The site's own address with the parameter's query string; the boxes' texts went in.
    const QList<HttpRequest> first = p.server->requestsTo("/sites/s6_signin");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(p.server->requestsTo("/sites/s6_login.html").value(0).query, QStringLiteral("lang=cn"));
    EXPECT_EQ(first[0].field("company"), QStringLiteral("7305182946"));
    EXPECT_EQ(first[0].field("pwd"), QStringLiteral("246813"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("CusmUser")), QStringLiteral("username"));
    EXPECT_FALSE(w.Pic->isHidden() || w.Pic2->isHidden());
    EXPECT_TRUE(w.TUser->isEnabled() && w.TPWD->isEnabled());
    EXPECT_TRUE(w.ChFrames->isChecked() && w.ChFrames->isEnabled());
    EXPECT_FALSE(w.CmbParams->isHidden());

    // The user types another login; a wrong code is answered with the failure and a retry.
    const QString password = QStringLiteral("p\"w\\d'</script>");
    retype(*p.ui, w.TUser, QStringLiteral("username2"));
    retype(*p.ui, w.TPWD, password);
    p.ui->answer(QStringLiteral("retry"));
    p.server->clearRequests();
    {
        CodeTyper typer(w, *p.server, {"zz99", "ab12"});
        p.ui->select(QStringLiteral("CmbCustm"), 6);
        EXPECT_EQ(typer.left(), 0);
    }
    const QList<HttpRequest> signins = p.server->requestsTo("/sites/s6_signin");
    ASSERT_EQ(signins.size(), 2);
    EXPECT_EQ(signins[0].field("code"), QStringLiteral("zz99"));
    EXPECT_EQ(signins[1].field("pwd"), password);
    EXPECT_EQ(signins[1].field("user"), QStringLiteral("username2"));
    const QList<QJsonObject> boxes = p.ui->boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].value("text").toString(), QStringLiteral("登录失败！ 请检查核对后重试！"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("CusmPwd")), password);
    EXPECT_EQ(UserSettings::read(QStringLiteral("CusmUser")), QStringLiteral("username2"));
    // The password reached the page and the settings only: no message or trace holds it.
    QFile trace(p.ui->tracePath());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_FALSE(trace.readAll().contains("</script>"));

    // The generic entry leaves the site's boxes shown and the address locked.
    p.ui->select(QStringLiteral("CmbCustm"), 0);
    EXPECT_FALSE(w.Pic->isHidden() || w.Pic2->isHidden());
    EXPECT_FALSE(w.CmbUrls->isEnabled());

    // The site's parameter item in the code combo gives way to the station codes.
    ASSERT_EQ(itemTexts(w.CmbParams), QStringList{QStringLiteral("XXXXX公司授权参数")});
    p.ui->select(QStringLiteral("CmbCustm"), 7);
    EXPECT_EQ(itemTexts(w.CmbParams), (QStringList{"sc", "hn"}));
    EXPECT_EQ(w.CmbVol->currentIndex(), 0);
    EXPECT_EQ(w.CmbUrls->currentText(), p.server->url("/app/user/register.php", "sc.localhost"));
    EXPECT_TRUE(w.Pic->isHidden() && w.Pic2->isHidden());
}
