// The dispatcher: how presses, code-set values and the user's own actions reach handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "common/Dispatcher.h"

using namespace ffill;

namespace {

struct Calls {
    QList<Origin> origins;
    int count() const { return int(origins.size()); }
};

ClickHandler recorder(Calls* calls)
{
    return [calls](Origin origin) { calls->origins << origin; };
}

void sendKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void sendClick(QWidget* target, QPoint pos, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, target->mapToGlobal(pos), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, target->mapToGlobal(pos), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST(Dispatcher, PressRunsTheHandlerOnceEvenWhenDisabledAndUserClickSaysUser)
{
    QPushButton button;
    Calls calls;
    Dispatcher::connectClick(&button, recorder(&calls));

    button.setEnabled(false);
    Dispatcher::press(&button);
    ASSERT_EQ(calls.count(), 1);
    EXPECT_EQ(calls.origins[0], Origin::Code);

    button.setEnabled(true);
    button.click(); // the user's click goes through clicked()
    ASSERT_EQ(calls.count(), 2);
    EXPECT_EQ(calls.origins[1], Origin::User);

    // Registering again replaces the handler instead of wiring the click twice.
    Calls second;
    Dispatcher::connectClick(&button, recorder(&second));
    button.click();
    EXPECT_EQ(calls.count(), 2);
    EXPECT_EQ(second.count(), 1);
}

TEST(Dispatcher, CheckBoxRunsItsHandlerOnlyWhenTheValueChanges)
{
    struct Case {
        bool initial;
        bool set;
        int runs;
    };
    const Case cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        QCheckBox box;
        box.setChecked(c.initial);
        Calls calls;
        bool valueSeen = !c.set;
        Dispatcher::connectClick(&box, [&](Origin o) {
            calls.origins << o;
            valueSeen = box.isChecked();
        });
        int toggles = 0;
        QObject::connect(&box, &QCheckBox::toggled, [&] { ++toggles; });
        Dispatcher::setChecked(&box, c.set);
        EXPECT_EQ(calls.count(), c.runs) << c.initial << "->" << c.set;
        EXPECT_EQ(box.isChecked(), c.set);
        EXPECT_EQ(toggles, 0) << "Qt's own signal must be blocked during a code set";
        if (c.runs)
            EXPECT_EQ(valueSeen, c.set) << "the handler sees the new value";
    }

    // The user's click: the handler runs after the value changed.
    QCheckBox box;
    bool seen = false;
    Dispatcher::connectClick(&box, [&](Origin o) {
        EXPECT_EQ(o, Origin::User);
        seen = box.isChecked();
    });
    box.click();
    EXPECT_TRUE(seen);
}

TEST(Dispatcher, HandlerThatTicksItsOwnBoxAgainRunsNested)
{
    // An auto-run box re-ticks itself when code unticks it during a run.
    QCheckBox box;
    box.setChecked(true);
    int runs = 0;
    Dispatcher::connectClick(&box, [&](Origin) {
        ++runs;
        if (!box.isChecked())
            Dispatcher::setChecked(&box, true);
    });
    Dispatcher::setChecked(&box, false);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(box.isChecked());
}

TEST(Dispatcher, ComboListIndexAlwaysRunsClickButNotOutOfRange)
{
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    Calls calls;
    Dispatcher::connectClick(&combo, recorder(&calls));
    int indexSignals = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++indexSignals; });

    struct Case {
        int set;
        int expectedIndex;
        int runsAfter;
    };
    const Case cases[] = {
        {0, 0, 1},   // unchanged index: still runs
        {2, 2, 2},   // changed
        {2, 2, 3},   // unchanged again
        {3, 2, 3},   // out of range: nothing changes, nothing runs
        {-2, 2, 3},
        {-1, -1, 4}, // no selection
    };
    for (const Case& c : cases) {
        Dispatcher::setListIndex(&combo, c.set);
        EXPECT_EQ(combo.currentIndex(), c.expectedIndex) << c.set;
        EXPECT_EQ(calls.count(), c.runsAfter) << c.set;
    }
    EXPECT_EQ(indexSignals, 0);
    for (Origin o : calls.origins)
        EXPECT_EQ(o, Origin::Code);

    // A user's pick, also of the item already shown, is a click.
    emit combo.activated(1);
    ASSERT_EQ(calls.count(), 5);
    EXPECT_EQ(calls.origins.last(), Origin::User);
}

TEST(Dispatcher, EditableComboTypingIsChangePickingIsClickOnly)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"http://a/", "http://b/"});
    Calls clicks;
    int changes = 0;
    Dispatcher::connectClick(&combo, recorder(&clicks));
    Dispatcher::connectChange(&combo, [&] { ++changes; });

    Dispatcher::setText(&combo, "typed by code");
    EXPECT_EQ(combo.currentText(), "typed by code");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks.count(), 0);

    sendKey(combo.lineEdit(), Qt::Key_X, "x");
    EXPECT_EQ(changes, 2);

    Dispatcher::setListIndex(&combo, 1); // the line edit takes the item's text: no change
    EXPECT_EQ(combo.currentText(), "http://b/");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(Dispatcher, LineEditSetTextRunsChangeOnceAndTypingRunsIt)
{
    QLineEdit edit;
    int changes = 0;
    Dispatcher::connectChange(&edit, [&] { ++changes; });
    Dispatcher::setText(&edit, "abc");
    EXPECT_EQ(changes, 1);
    sendKey(&edit, Qt::Key_D, "d");
    EXPECT_EQ(edit.text(), "abcd");
    EXPECT_EQ(changes, 2);
}

TEST(Dispatcher, ListClicksByLeftButtonKeyboardAndCode)
{
    QListWidget list;
    list.addItems({"one", "two", "three"});
    list.resize(200, 200);
    list.show();
    Calls calls;
    Dispatcher::connectClick(&list, recorder(&calls));

    Dispatcher::setListIndex(&list, 1);
    EXPECT_EQ(list.currentRow(), 1);
    Dispatcher::setListIndex(&list, 1);
    EXPECT_EQ(calls.count(), 2);
    Dispatcher::setListIndex(&list, 7);
    EXPECT_EQ(calls.count(), 2);

    // Left press on an item: one click, after the selection moved.
    int rowSeen = -1;
    Dispatcher::connectClick(&list, [&](Origin o) {
        calls.origins << o;
        rowSeen = list.currentRow();
    });
    const QPoint third = list.visualItemRect(list.item(2)).center();
    sendClick(list.viewport(), third, Qt::LeftButton);
    EXPECT_EQ(calls.count(), 3);
    EXPECT_EQ(rowSeen, 2);
    EXPECT_EQ(calls.origins.last(), Origin::User);

    // Middle and right buttons are no click.
    const QPoint first = list.visualItemRect(list.item(0)).center();
    sendClick(list.viewport(), first, Qt::MiddleButton);
    sendClick(list.viewport(), first, Qt::RightButton);
    EXPECT_EQ(calls.count(), 3);

    // Moving the selection with the keyboard is one click.
    sendKey(&list, Qt::Key_Up);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(calls.count(), 4);
    EXPECT_EQ(rowSeen, 1);
}

TEST(Dispatcher, UserActionFollowsTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->addItem("station");
    auto* list = new QListWidget;
    list->addItems({"x", "y"});
    auto* edit = new QLineEdit("typed");
    layout->addWidget(combo);
    layout->addWidget(list);
    layout->addWidget(edit);

    // Nothing has the focus before the window is shown.
    EXPECT_FALSE(Dispatcher::isUserAction(combo));
    EXPECT_EQ(Dispatcher::focusedControlValue(), QString());

    window.show();
    QApplication::setActiveWindow(&window);
    combo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget() != nullptr);
    EXPECT_TRUE(Dispatcher::isUserAction(combo)) << "the combo's line edit counts as the combo";
    EXPECT_FALSE(Dispatcher::isUserAction(edit));
    EXPECT_EQ(Dispatcher::focusedControlValue(), "station");

    list->setCurrentRow(1);
    list->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Dispatcher::isUserAction(list));
    EXPECT_EQ(Dispatcher::focusedControlValue(), "y");

    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Dispatcher::focusedControlValue(), "typed");
}
