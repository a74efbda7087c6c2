#include "script_editor/ValidateGate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace ffill::ValidateGate {

namespace {

// The widget that a mouse press on `target` gives the focus to, as Qt chooses it: the first
// enabled widget up to the window that takes the focus by click.
QWidget* focusTakerOf(QWidget* target)
{
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w->focusProxy() ? w->focusProxy() : w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

class Gate : public QObject {
public:
    Gate(QWidget* box, Validate validate) : QObject(box), box_(box), validate_(std::move(validate))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (!box_ || !box_->hasFocus() || !watched->isWidgetType())
                return false;
            auto* target = static_cast<QWidget*>(watched);
            // A press that the target leaves to its parents reaches them as a copy with the
            // same time stamp: it is one press and is validated once.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (lastTarget_ && mouse->timestamp() == lastPressTime_
                && event->type() == lastPressType_ && target->isAncestorOf(lastTarget_))
                return lastCancel_;
            QWidget* taker = focusTakerOf(target);
            if (!taker || taker == box_ || box_->isAncestorOf(taker))
                return false;
            lastTarget_ = target;
            lastPressTime_ = mouse->timestamp();
            lastPressType_ = event->type();
            lastCancel_ = runValidate();
            return lastCancel_;
        }
        case QEvent::KeyPress: {
            if (watched != box_ || !box_->hasFocus())
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return false;
            return runValidate();
        }
        default:
            return false;
        }
    }

private:
    bool runValidate()
    {
        bool cancel = false;
        validate_(cancel);
        if (cancel && box_)
            box_->setFocus(Qt::OtherFocusReason);
        return cancel;
    }

    QPointer<QWidget> box_;
    Validate validate_;
    QPointer<QWidget> lastTarget_;
    quint64 lastPressTime_ = 0;
    QEvent::Type lastPressType_ = QEvent::None;
    bool lastCancel_ = false;
};

} // namespace

void attach(QWidget* box, Validate validate)
{
    if (box)
        new Gate(box, std::move(validate));
}

} // namespace ffill::ValidateGate
