#pragma once
// One embedded browser view, its adapter and a loopback server, shared by every browser test
// of this program (a view takes long to start). Made on first use, removed after the last test.
#include <ostream>

#include <QJsonArray>
#include <QJsonObject>
#include <QWebEngineView>

#include "support/LoopbackServer.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ffill::test {

struct BrowserHarness {
    static BrowserHarness& get();

    QWebEngineView* view = nullptr;
    EmbeddedBrowser* browser = nullptr;
    LoopbackServer* server = nullptr;

    // Loads a fixture page (path such as "/lookups.html") and waits until it is complete.
    bool open(const QString& path);
    JsResult call(const QString& function, const QJsonArray& args = {}, const FramePath& frame = {},
                  int timeoutMs = 5000);
    // The value of the element with that id (empty when it cannot be read).
    QString valueOf(const QString& id, const FramePath& frame = {});
};

} // namespace ffill::test
