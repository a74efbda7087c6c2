#include "fill_engine/FillRunPageWatch.h"

#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"

namespace ffill {

PageWatch::PageWatch(FFill& window) : w(window)
{
    WebPage* page = w.WBBrowser ? w.WBBrowser->page() : nullptr;
    if (!page)
        return;
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        rendererEnded_ = false;
        ++loadsStarted_;
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { rendererEnded_ = true; });
}

bool PageWatch::pageLost() const
{
    if (!w.PageBrowser || !w.PageBrowser->isAlive())
        return true;
    return w.PageBrowser == w.WBBrowser && rendererEnded_;
}

} // namespace ffill
