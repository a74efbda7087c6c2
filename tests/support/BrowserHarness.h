#pragma once
// One embedded browser view, its adapter and a loopback server with an echo page, shared by the
// browser tests of a program (a view takes long to start). Made on first use, removed after the
// last test.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QWebEngineView>

#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "support/LoopbackServer.h"
#include "support/QStringPrinting.h"

namespace ffill::test {

struct BrowserHarness {
    static BrowserHarness& get();
    BrowserHarness();
    ~BrowserHarness();
    BrowserHarness(const BrowserHarness&) = delete;
    BrowserHarness& operator=(const BrowserHarness&) = delete;

    QWebEngineView* view = nullptr;
    EmbeddedBrowser* browser = nullptr;
    LoopbackServer* server = nullptr;

    // Loads a fixture page (path such as "/lookups.html") and waits until it is complete.
    bool open(const QString& path);
    // Calls a function of the page-access library in the document at `frame`.
    JsResult call(const QString& function, const QJsonArray& args = {}, const FramePath& frame = {},
                  int timeoutMs = 5000);
    // The value of the element with that id (empty when it cannot be read); whether it is checked.
    QString valueOf(const QString& id, const FramePath& frame = {});
    bool checked(const QString& id, const FramePath& frame = {});
    // Clicks the page's element "send" and answers what the form posted to /echo (an empty
    // request when nothing arrived).
    HttpRequest submit();
};

} // namespace ffill::test
