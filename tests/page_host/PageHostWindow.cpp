#include "page_host/PageHostWindow.h"

namespace ffill::test {

PageHostWindow::PageHostWindow()
    : SharedWindow(QStringLiteral("/open_plain.html"), [](UiOptions& options, const LoopbackServer& server) {
          options.config.insert(QStringLiteral("sites/site6"), server.url(QStringLiteral("/open_plain.html")));
          options.config.insert(QStringLiteral("sites/site6query"), QStringLiteral("a=1"));
      })
{
}

int PageHostWindow::pageRequestCount() const
{
    int count = 0;
    for (const HttpRequest& request : server->requests())
        count += request.path != QLatin1String("/favicon.ico");
    return count;
}

void PageHostWindow::settle()
{
    w().ConfigLoading = false;
    server->clearRules();
    server->clearRequests();
    SharedWindow::settle();
}

} // namespace ffill::test
