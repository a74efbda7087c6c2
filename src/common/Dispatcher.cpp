#include "common/Dispatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QWidget>

#include <utility>

namespace ffill::Dispatcher {
namespace {

// The handlers of one control. The user-side wiring looks the handler up at the time of the
// event, so registering a new handler replaces the old one without wiring twice.
struct Entry {
    ClickHandler click;
    ChangeHandler change;
    bool clickWired = false;
    bool changeWired = false;
    bool destroyWatched = false;
};

QHash<const QObject*, Entry>& registry()
{
    static QHash<const QObject*, Entry> entries;
    return entries;
}

Entry& entryFor(QWidget* control)
{
    Entry& entry = registry()[control];
    if (!entry.destroyWatched) {
        entry.destroyWatched = true;
        QObject::connect(control, &QObject::destroyed, [control] { registry().remove(control); });
    }
    return entry;
}

// Tells, for a list, whether the current row moves because of a key press or a left-button
// press, so that only those moves count as the user's click.
class ListInputWatcher : public QObject {
public:
    explicit ListInputWatcher(QListWidget* list) : QObject(list), list_(list)
    {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    bool takeKeyMove() { return std::exchange(keyMove_, false); }
    bool takeLeftPress() { return std::exchange(leftPress_, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            keyMove_ = true;
            break;
        case QEvent::KeyRelease:
            keyMove_ = false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            keyMove_ = false;
            leftPress_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            // Only the left button selects in a list: a middle or right press must not move
            // the selection that a handler of that press works on.
            if (!leftPress_)
                return watched != list_;
            break;
        case QEvent::MouseButtonRelease:
            leftPress_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QListWidget* list_;
    bool keyMove_ = false;
    bool leftPress_ = false;
};

void runClick(const QObject* control, Origin origin)
{
    auto it = registry().constFind(control);
    if (it == registry().constEnd() || !it->click)
        return;
    // Copy: the handler may register a new handler for this control while it runs.
    ClickHandler handler = it->click;
    handler(origin);
}

void runChange(const QObject* control)
{
    auto it = registry().constFind(control);
    if (it == registry().constEnd() || !it->change)
        return;
    ChangeHandler handler = it->change;
    handler();
}

void wireClick(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // clicked comes after a check box has taken its new value.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { runClick(button, Origin::User); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // activated also comes when the user picks the item that is already selected.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [combo] { runClick(combo, Origin::User); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        auto* watcher = new ListInputWatcher(list);
        // A left-button press on an item is a click; `pressed` comes after the selection
        // moved and before the button is released (press, click, release, as the lists expect).
        QObject::connect(list, &QAbstractItemView::pressed, list,
                         [list, watcher](const QModelIndex& index) {
                             if (index.isValid() && watcher->takeLeftPress())
                                 runClick(list, Origin::User);
                         });
        // Moving the selection with the keyboard is a click too. Other moves of the current
        // row (focus coming in by Tab, code) are not.
        QObject::connect(list, &QListWidget::currentRowChanged, list, [list, watcher](int row) {
            if (row >= 0 && watcher->takeKeyMove())
                runClick(list, Origin::User);
        });
    }
}

void wireChange(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Only typing counts: a pick from the list raises the click handler alone.
        if (QLineEdit* edit = combo->lineEdit())
            QObject::connect(edit, &QLineEdit::textEdited, combo, [combo] { runChange(combo); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { runChange(edit); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        // Code sets block this signal, so what remains is the user's editing.
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] { runChange(plain); });
    }
}

} // namespace

void connectClick(QWidget* control, ClickHandler handler)
{
    if (!control)
        return;
    Entry& entry = entryFor(control);
    entry.click = std::move(handler);
    if (!entry.clickWired) {
        entry.clickWired = true;
        wireClick(control);
    }
}

void connectChange(QWidget* control, ChangeHandler handler)
{
    if (!control)
        return;
    Entry& entry = entryFor(control);
    entry.change = std::move(handler);
    if (!entry.changeWired) {
        entry.changeWired = true;
        wireChange(control);
    }
}

void press(QWidget* control)
{
    if (control)
        runClick(control, Origin::Code);
}

void setChecked(QAbstractButton* box, bool value)
{
    if (!box)
        return;
    const bool before = box->isChecked();
    if (before == value)
        return;
    {
        const QSignalBlocker blocker(box);
        box->setChecked(value);
    }
    // An exclusive option button cannot be unticked directly; then nothing changed.
    if (box->isChecked() != before)
        runClick(box, Origin::Code);
}

void setListIndex(QComboBox* combo, int index)
{
    if (!combo || index < -1 || index >= combo->count())
        return;
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
    runClick(combo, Origin::Code);
}

void setListIndex(QListWidget* list, int index)
{
    if (!list || index < -1 || index >= list->count())
        return;
    {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(index);
        if (index < 0)
            list->clearSelection();
    }
    runClick(list, Origin::Code);
}

void setText(QComboBox* combo, const QString& text)
{
    if (!combo)
        return;
    {
        const QSignalBlocker blocker(combo);
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text); // selects the item with that text, if there is one
    }
    runChange(combo);
}

void setText(QLineEdit* box, const QString& text)
{
    if (!box)
        return;
    {
        const QSignalBlocker blocker(box);
        box->setText(text);
    }
    runChange(box);
}

void setText(QPlainTextEdit* box, const QString& text)
{
    if (!box)
        return;
    {
        const QSignalBlocker blocker(box);
        box->setPlainText(text);
    }
    runChange(box);
}

bool isUserAction(const QWidget* own)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!own || !focus)
        return false;
    return focus == own || own->isAncestorOf(focus);
}

QString focusedControlValue()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QString();
    // The line edit of an editable combo stands for the combo.
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->currentText();
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget()))
        return combo->currentText();
    if (auto* list = qobject_cast<QListWidget*>(focus)) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty())
            return selected.first()->text();
        return list->currentItem() ? list->currentItem()->text() : QString();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return plain->toPlainText();
    return QString();
}

} // namespace ffill::Dispatcher
