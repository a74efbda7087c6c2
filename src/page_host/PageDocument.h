#pragma once
// A document of a page: a browser plus a frame path, resolved again on every call, so a call
// after a navigation reaches the new page and a call on a gone page fails softly.
#include <QPointer>

#include "page_host/PageBrowser.h"

namespace ffill {

class PageDocument {
public:
    PageDocument() = default;
    PageDocument(PageBrowser* browser, FramePath frame = {}) : browser_(browser), frame_(std::move(frame)) {}

    bool isNull() const { return browser_.isNull(); }
    PageBrowser* browser() const { return browser_.data(); }
    const FramePath& frame() const { return frame_; }
    // The same frame path in `browser`: the document that the element lists describe, reached
    // through the browser that shows the page now (an external window found again, say).
    PageDocument inBrowser(PageBrowser* browser) const { return PageDocument(browser, frame_); }

    JsResult call(const QString& function, const QJsonArray& args = {}, int timeoutMs = 5000) const
    {
        if (browser_.isNull())
            return {};
        return browser_->call(frame_, function, args, timeoutMs);
    }

private:
    QPointer<PageBrowser> browser_;
    FramePath frame_;
};

} // namespace ffill
