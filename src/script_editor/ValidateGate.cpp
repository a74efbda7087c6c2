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
            // Caught where the press reaches the top-level window, before Qt hands the focus
            // to the widget under the cursor and delivers the press to it.
            if (!box_ || !box_->hasFocus() || !watched->isWindowType())
                return false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QWidget* target = QApplication::widgetAt(mouse->globalPosition().toPoint());
            QWidget* taker = target ? focusTakerOf(target) : nullptr;
            if (!taker || taker == box_ || box_->isAncestorOf(taker))
                return false;
            return runValidate();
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
};

} // namespace

void attach(QWidget* box, Validate validate)
{
    if (box)
        new Gate(box, std::move(validate));
}

} // namespace ffill::ValidateGate
