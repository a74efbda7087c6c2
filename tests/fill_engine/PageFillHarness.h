#pragma once
// One embedded browser and a loopback server with an echo page, shared by the page-fill tests
// (a view takes long to start). Made on first use, removed after the last test.
#include <ostream>

#include <QList>
#include <QStringList>
#include <QWebEngineView>

#include "fill_engine/PageFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "support/LoopbackServer.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ffill::test {

struct PageFillHarness {
    static PageFillHarness& get();

    QWebEngineView* view = nullptr;
    EmbeddedBrowser* browser = nullptr;
    LoopbackServer* server = nullptr;

    // Loads a fixture page and waits until it is complete.
    bool open(const QString& path);
    // Clicks the page's element "send" and answers what the form posted to /echo (an empty
    // request when nothing arrived).
    HttpRequest submit();

    // A context on the loaded page: the embedded browser, its top document as the listed one.
    PageFillContext context(int site = 0, int siteParam = 0) const;

    QString valueOf(const QString& id, const FramePath& frame = {});
    bool checked(const QString& id);
};

// A script row (kind, key, ident, ordinal, value, group ordinal).
PageFillRow scriptRow(const QString& kind, const QString& keyType, const QString& ident, const QString& ordinal,
                      const QString& value, const QString& groupOrdinal = QString());

// A run whose pauses are only noted (the page's own change handlers run synchronously).
struct NotedPauses {
    QList<double> seconds;
    void install(PageFillRun& run)
    {
        run.pause = [this](double s) { seconds.append(s); };
    }
};

} // namespace ffill::test
