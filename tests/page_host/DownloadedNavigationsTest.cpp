// Navigations answered with a download load no document: the download ends the navigation it
// answered, when it came, and no other.
#include <gtest/gtest.h>

#include "page_host/PageRequests.h"

using namespace ffill;

namespace {

PageRequest navigation(const QString& url, qint64 startMs, bool started = true)
{
    PageRequest r;
    r.kind = PageRequest::Kind::Navigation;
    r.method = QStringLiteral("POST");
    r.url = url;
    r.startMs = startMs;
    r.started = started;
    return r;
}

} // namespace

TEST(DownloadedNavigations, ADownloadEndsTheEarliestOpenStartedNavigationToItsAddress)
{
    const QString saved = QStringLiteral("http://127.0.0.1/save");
    const struct {
        const char* what;
        QList<PageRequest> requests;
        QList<PageDownload> downloads;
        QList<qint64> ends;  // per request
    } cases[] = {
        {"answered when the download came", {navigation(saved, 10)}, {{saved, 120}}, {120}},
        {"a fragment does not tell addresses apart", {navigation(saved + "#top", 10)}, {{saved, 120}}, {120}},
        {"another address stays open", {navigation(QStringLiteral("http://127.0.0.1/other"), 10)}, {{saved, 120}}, {-1}},
        {"a submission the browser never started stays open", {navigation(saved, 10, false)}, {{saved, 120}}, {-1}},
        {"one download, the earliest of two", {navigation(saved, 10), navigation(saved, 50)}, {{saved, 120}}, {120, -1}},
        {"two downloads, both", {navigation(saved, 10), navigation(saved, 50)}, {{saved, 120}, {saved, 130}}, {120, 130}},
        {"a download noticed late ends no later than now", {navigation(saved, 10)}, {{saved, 900}}, {500}},
        {"no download", {navigation(saved, 10)}, {}, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageTraffic traffic;
        traffic.known = true;
        traffic.nowMs = 500;
        traffic.requests = c.requests;
        endDownloadedNavigations(traffic, c.downloads);
        for (int i = 0; i < c.ends.size(); ++i) {
            EXPECT_EQ(traffic.requests[i].endMs, c.ends[i]) << i;
            EXPECT_EQ(traffic.requests[i].status, c.ends[i] < 0 ? 0 : 200) << i;
        }
    }
}
