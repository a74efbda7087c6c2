#include "page_scan/PageScan.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "main_window/FFill.h"
#include "page_scan/SiteScanRules.h"

namespace ffill {

PageScan::PageScan(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.CmdInit, [this](Origin origin) { CmdInit_Click(origin); });
    w.CmdInit->installEventFilter(this);
    wireLists();
    setSiteRules(std::make_unique<SiteScanRules>());
}

PageScan::~PageScan() = default;

void PageScan::setSiteRules(std::unique_ptr<FormInitSiteRules> rules)
{
    siteRules_ = std::move(rules);
}

QListWidget* PageScan::listAt(int index) const
{
    QListWidget* const lists[] = {w.List1, w.List2, w.List3, w.List4, w.List5, w.List6};
    return index >= 0 && index < 6 ? lists[index] : nullptr;
}

void PageScan::wireLists()
{
    using Handler = void (PageScan::*)();
    const Handler clicks[] = {&PageScan::List1_Click, &PageScan::List2_Click,
                              &PageScan::List3_Click, &PageScan::List4_Click,
                              &PageScan::List5_Click, &PageScan::List6_Click};
    for (int i = 0; i < 6; ++i) {
        QListWidget* list = listAt(i);
        Dispatcher::connectClick(list, [this, handler = clicks[i]](Origin) { (this->*handler)(); });
        // Only a left-button press gives a list the focus: a middle click confirms what the
        // editing panel shows, so it must not set the panel up for the list first. The list
        // takes the focus from the keyboard, and from a left press in eventFilter.
        list->setFocusPolicy(Qt::TabFocus);
        // Installed after the dispatcher's own watch, so these filters see a press before the
        // list moves its selection (and also the presses of the other buttons, which the
        // dispatcher keeps from the list).
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    Dispatcher::connectClick(w.CmbList, [this](Origin) { CmbList_Click(); });
    Dispatcher::connectChange(w.CmbList, [this] { CmbList_Change(); });
}

bool PageScan::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == w.CmdInit) {
        if (type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            CmdInit_MouseUp(mouse->button(), mouse->modifiers());
        }
        return false;
    }

    for (int i = 0; i < 6; ++i) {
        QListWidget* list = listAt(i);
        if (watched == list && type == QEvent::FocusIn) {
            // The window coming back to the front gives the focus back; that is no focus
            // taken by the list.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            using Handler = void (PageScan::*)();
            const Handler focusHandlers[] = {&PageScan::List1_GotFocus, &PageScan::List2_GotFocus,
                                             &PageScan::List3_GotFocus, &PageScan::List4_GotFocus,
                                             &PageScan::List5_GotFocus, &PageScan::List6_GotFocus};
            (this->*focusHandlers[i])();
            return false;
        }
        if (watched == list->viewport()) {
            if (type == QEvent::MouseButtonPress) {
                // The focus comes first, so the panel is set up before the click's handlers.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !list->hasFocus())
                    list->setFocus(Qt::MouseFocusReason);
                if (list == w.List2)
                    List2_MouseDown();
                else if (list == w.List4)
                    List4_MouseDown();
            } else if (type == QEvent::MouseButtonRelease) {
                List_MouseUp(static_cast<QMouseEvent*>(event)->button());
            }
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ffill
