#include "common/GridWheel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QWheelEvent>

namespace ffill::GridWheel {
namespace {

const char kFilterName[] = "ffillGridWheelFilter";

class WheelToKeys : public QObject {
public:
    explicit WheelToKeys(QAbstractItemView* view) : QObject(view)
    {
        setObjectName(QLatin1String(kFilterName));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() != Qt::NoModifier || wheel->buttons() != Qt::NoButton
            || wheel->angleDelta().x() != 0)
            return false;
        int key = 0;
        if (wheel->angleDelta().y() == -120)
            key = Qt::Key_Down;
        else if (wheel->angleDelta().y() == 120)
            key = Qt::Key_Up;
        else
            return false;
        if (QWidget* focus = QApplication::focusWidget()) {
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        }
        return false; // the wheel event goes on: the view scrolls as well
    }
};

QObject* filterOf(const QAbstractItemView* view)
{
    return view ? view->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

void install(QAbstractItemView* view)
{
    if (!view || filterOf(view))
        return;
    auto* filter = new WheelToKeys(view);
    view->installEventFilter(filter);
    view->viewport()->installEventFilter(filter);
}

void remove(QAbstractItemView* view)
{
    // Deleting the filter also takes it off the objects it watches.
    delete filterOf(view);
}

bool isInstalled(const QAbstractItemView* view)
{
    return filterOf(view) != nullptr;
}

int captionHeight()
{
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

} // namespace ffill::GridWheel
