#include "fill_engine/FillRunPageWatch.h"

#include "main_window/FFill.h"

namespace ffill {

PageWatch::PageWatch(FFill& window) : w(window)
{
}

bool PageWatch::pageLost() const
{
    return !w.PageBrowser || !w.PageBrowser->isAlive() || w.PageBrowser->pageGone();
}

int PageWatch::loadsStarted() const
{
    return w.PageBrowser ? w.PageBrowser->loadsStarted() : 0;
}

} // namespace ffill
