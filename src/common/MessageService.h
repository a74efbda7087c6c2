#pragma once
// Every message box, beep and request to open a file, folder or address goes through here.
// In the product a QMessageBox titled "消息" is shown; with FFILL_TRACE naming a file each event
// is also appended there as one JSON line; with FFILL_ANSWERS naming a file the answers to
// message boxes are taken from it, one per line, in order ("ok", "cancel", "yes", "no",
// "retry"), instead of showing the box; when the file holds no further answer (or an answer
// that is no button of the box), the preselected button, else the first, is the answer, so
// a scripted run never waits. Without an answers file and without a screen (offscreen
// platform) the box is not shown either and the same default is the answer.
// Every text reaches the trace as given: callers never put a password into a message.
#include <QString>
#include <QStringList>

namespace ffill {

enum class MsgIcon { None, Information, Critical, Exclamation, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

namespace Messages {

inline const QString kTitle = QStringLiteral("消息");

// Shows a modal box; `defaultButton` (optional) is the preselected answer, an int(MsgAnswer).
MsgAnswer show(const QString& text, MsgIcon icon = MsgIcon::Information,
               MsgButtons buttons = MsgButtons::Ok, const QString& title = kTitle,
               int defaultButton = -1);
void beep();
// Asks the desktop to open an address or file.
void openUrl(const QString& target);
// Shows a file in its folder (file manager), falling back to opening the folder.
void showInFolder(const QString& path);
// Records any other observable event in the trace (for example a helper started).
void trace(const QString& kind, const QString& text);

// Beeps since the program started (tests count them in-process).
int beepCount();

} // namespace Messages
} // namespace ffill
