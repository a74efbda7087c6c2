#include "SitesWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "common/Waits.h"
#include "page_host/EmbeddedBrowser.h"

namespace ffill::test {

namespace {
const QString kRegisterPath = QStringLiteral("/app/user/register.php");
} // namespace

void pointSitesAt(UiOptions& options, const LoopbackServer& server)
{
    options.config.insert(QStringLiteral("sites/site1"), server.url(QStringLiteral("/sites/s1_login.html")));
    options.config.insert(QStringLiteral("sites/site2"), server.url(QStringLiteral("/sites/s2_wifi.html")));
    options.config.insert(QStringLiteral("sites/site3"), server.url(QStringLiteral("/sites/s3_register.html")));
    options.config.insert(QStringLiteral("sites/site4"), server.url(QStringLiteral("/sites/s4_login.html")));
    options.config.insert(QStringLiteral("sites/site6"), server.url(QStringLiteral("/sites/s6_login.html")));
    options.config.insert(QStringLiteral("sites/site6query"), QStringLiteral("lang=cn"));
    options.config.insert(QStringLiteral("sites/site7"), server.url(kRegisterPath, QStringLiteral("*.localhost")));
}

void retype(UiDriver& ui, QLineEdit* box, const QString& text)
{
    ui.showActive();
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

SitesWindow::SitesWindow()
    : SharedWindow(QStringLiteral("/sites/s7_other.html"),
                   [](UiOptions& options, const LoopbackServer& server) { pointSitesAt(options, server); })
{
    answerRegisterPage();
    // The template workbooks the volunteer sites copy to the desktop (their content is not read
    // by these tests).
    for (const QString& name : {QStringLiteral("Custom3.dll"), QStringLiteral("Custom7sc.dll"),
                                QStringLiteral("Custom7hn.dll")}) {
        QFile file(QDir(ui->programDir()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(name.toUtf8());
    }
}

void SitesWindow::answerRegisterPage()
{
    // Site 7's page, whatever the station's host.
    QFile page(QStringLiteral(FFILL_FIXTURES_DIR "/sites/s7_register.html"));
    page.open(QIODevice::ReadOnly);
    server->setResponse(kRegisterPath, HttpResponse::html(QString::fromUtf8(page.readAll())));
}

void SitesWindow::settle()
{
    server->clearRules();
    answerRegisterPage();
    server->clearRequests();
    SharedWindow::settle();
}

void SitesWindow::chooseSite(int site)
{
    ui->select(QStringLiteral("CmbCustm"), site);
}

bool SitesWindow::waitForPage(const QString& part, int timeoutMs)
{
    PageBrowser* browser = w().WBBrowser;
    return waitUntil([&] { return browser->locationUrl().contains(part) && !browser->isBusy()
                                  && browser->readyState() == 4; },
                     timeoutMs);
}

QString SitesWindow::stationUrl(const QString& code) const
{
    return server->url(kRegisterPath, code + QStringLiteral(".localhost"));
}

QStringList SitesWindow::hostsOf(const QString& path) const
{
    QStringList hosts;
    for (const HttpRequest& request : server->requestsTo(path))
        hosts << QString::fromLatin1(request.header("Host"));
    return hosts;
}

} // namespace ffill::test
