#include "support/WindowGeometry.h"

#include <QScreen>
#include <QWebEngineView>

#include "main_window/FFill.h"
#include "main_window/StatusBar.h"
#include "page_host/ExternalMode.h"

namespace ffill::test {

bool layoutSettled(FFill& w, const QSize& asked)
{
    const QRect cover(w.PicMe->mapTo(&w, QPoint(0, 0)), w.PicMe->size());
    const int statusTop = w.SB->geometry().top();
    const bool browserReaches = !w.WB->isVisible() || w.WB->mapTo(&w, QPoint(0, w.WB->height())).y() == statusTop;
    return w.size() == asked.expandedTo(w.minimumSizeHint()) && cover.width() == w.width() && cover.top() == 0
        && cover.bottom() + 1 == statusTop && browserReaches;
}

bool dockedAsStrip(FFill& w)
{
    if ((w.windowState() & Qt::WindowMaximized) || w.WB->isVisible() || !w.screen())
        return false;
    const QRect frame = w.frameGeometry();
    const int frameExtra = frame.height() - w.geometry().height();
    return frame.height() == qMax(ExternalMode::kDockedHeight, w.minimumSizeHint().height() + frameExtra)
        && frame.bottom() + 1 == w.screen()->geometry().height() - ExternalMode::kDockedBottomGap;
}

} // namespace ffill::test
