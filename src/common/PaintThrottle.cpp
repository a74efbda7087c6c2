#include "common/PaintThrottle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ffill {

PaintThrottle::PaintThrottle(QWidget* widget, int intervalMs)
    : window_(widget ? widget->window() : nullptr), intervalMs_(qMax(1, intervalMs))
{
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, [this] { paintHeldBack(); });
    if (window_)
        window_->installEventFilter(this);
}

PaintThrottle::~PaintThrottle()
{
    if (!window_)
        return;
    window_->removeEventFilter(this);
    if (held_)
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool PaintThrottle::eventFilter(QObject* watched, QEvent* event)
{
    // A window paints everything marked for painting when it receives this request; while a
    // request is outstanding, further changes only add to what it will paint.
    if (watched != window_ || event->type() != QEvent::UpdateRequest)
        return false;
    if (!sincePaint_.isValid() || sincePaint_.elapsed() >= intervalMs_) {
        sincePaint_.restart();
        held_ = false;
        return false;
    }
    held_ = true;
    if (!due_.isActive())
        due_.start(int(qMax<qint64>(1, intervalMs_ - sincePaint_.elapsed())));
    return true;
}

void PaintThrottle::paintHeldBack()
{
    if (!window_ || !held_)
        return;
    if (sincePaint_.elapsed() < intervalMs_) {
        due_.start(int(qMax<qint64>(1, intervalMs_ - sincePaint_.elapsed())));
        return;
    }
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

} // namespace ffill
