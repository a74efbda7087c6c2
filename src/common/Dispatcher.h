#pragma once
// The one way handlers raise one another.
//
// The old program raised handlers by setting control values in code. Here:
//  - press(): calls the control's click handler at once, on the same stack, even when the
//    control is disabled or hidden (QAbstractButton::click() is never used for this).
//  - setChecked(): sets a check box / option button; runs its click handler only when the
//    value changes.
//  - setListIndex(): sets a combo's (or list's) index; runs its click handler even when the
//    index does not change. An index out of range leaves the index unchanged and runs nothing.
//  - setText(): sets a combo's or text box's text; runs its change handler (also when the
//    text does not change).
// Qt's own change signals are blocked while the dispatcher sets a value, so a handler never
// runs twice. User actions (clicked, activated, textEdited) are wired by connectClick /
// connectChange to the same handlers with Origin::User.
#include <functional>

#include <QString>

class QWidget;
class QAbstractButton;
class QComboBox;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;

namespace ffill {

enum class Origin { User, Code };

using ClickHandler = std::function<void(Origin)>;
using ChangeHandler = std::function<void()>;

namespace Dispatcher {

// Registers the click handler of a control and wires the user's own actions to it:
// buttons and check boxes on clicked (after the box took its new value), combos on activated
// (a re-pick runs it too), list widgets on a left-button press on an item (after the selection
// moved, before the release) and on a selection move by the keyboard. In a list only the left
// button selects: other buttons' presses are kept from the view (event filters installed on
// its viewport after this call still see them). Registering again replaces the handler.
void connectClick(QWidget* control, ClickHandler handler);
// Registers the change handler of a combo or text box and wires the user's typing to it
// (typing in an editable combo - make it editable first -, textEdited of a line edit, the
// user's edits of a plain text edit). Picking a combo item runs the click handler only.
void connectChange(QWidget* control, ChangeHandler handler);

void press(QWidget* control);
void setChecked(QAbstractButton* box, bool value);
void setListIndex(QComboBox* combo, int index);
void setListIndex(QListWidget* list, int index);
void setText(QComboBox* combo, const QString& text);
void setText(QLineEdit* box, const QString& text);
void setText(QPlainTextEdit* box, const QString& text);

// "The user's own action": true when the focus widget of the application is `own`
// (or lies inside it, as the line edit of an editable combo does). False when nothing
// has the focus.
bool isUserAction(const QWidget* own);
// The "value" of the focused control as the old program read it: a combo's text, a list's
// selected item text, a text box's text; empty when nothing has the focus.
QString focusedControlValue();

} // namespace Dispatcher
} // namespace ffill
