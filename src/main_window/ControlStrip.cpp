#include "main_window/ControlStrip.h"

#include <QEvent>
#include <QScrollBar>

namespace ffill {

ControlStrip::ControlStrip(QWidget* controls, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ControlStrip"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on the strip's background gives the focus to nothing, as before: handlers tell
    // the user's own actions by the control that has the focus.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWidget(controls);
    usualMinimumWidth_ = controls->minimumSizeHint().width();
}

void ControlStrip::setCompactSwitch(std::function<void(bool compact)> change)
{
    compactSwitch_ = std::move(change);
}

int ControlStrip::viewWidth() const
{
    return width() - 2 * frameWidth();
}

bool ControlStrip::scrolls() const
{
    const QWidget* controls = widget();
    return controls && viewWidth() < controls->minimumSizeHint().width();
}

int ControlStrip::heightFor(int controlsHeight) const
{
    int height = controlsHeight + 2 * frameWidth();
    if (scrolls())
        height += horizontalScrollBar()->sizeHint().height();
    return height;
}

QSize ControlStrip::sizeHint() const
{
    const QWidget* controls = widget();
    if (!controls)
        return QScrollArea::sizeHint();
    const QSize wanted = controls->sizeHint();
    return {wanted.width() + 2 * frameWidth(), heightFor(wanted.height())};
}

QSize ControlStrip::minimumSizeHint() const
{
    const QWidget* controls = widget();
    if (!controls)
        return QScrollArea::minimumSizeHint();
    return {QScrollArea::minimumSizeHint().width(), heightFor(controls->minimumSizeHint().height())};
}

void ControlStrip::fitWidth()
{
    QWidget* controls = widget();
    if (!controls)
        return;
    if (!compact_)
        usualMinimumWidth_ = controls->minimumSizeHint().width();
    const bool compact = compactSwitch_ && viewWidth() < usualMinimumWidth_;
    if (compact != compact_) {
        compact_ = compact;
        compactSwitch_(compact);
    }
    const bool scrolled = scrolls();
    if (scrolled != scrolled_) {
        scrolled_ = scrolled;
        updateGeometry();
    }
}

bool ControlStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Controls shown, hidden or resized change what the strip needs.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        fitWidth();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ControlStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitWidth();
}

} // namespace ffill
