#pragma once
// Listing a window and its descendants as text, and the pattern and file helpers of the
// window-automation library.
#include <QString>

#include "window_automation/X11Connection.h"

namespace ffill {

// One line per window, each ended by CR LF, fields separated by one TAB:
//   handle, "0", class, text  for the window itself (NULs and blanks removed from its class,
//                             NULs from its text);
//   handle, id, class, text   for each descendant, depth first (id 0: X11 has none; the text
//                             cut at its first NUL, each line end in it made one blank).
// Handle 0 lists the top-level windows in place of descendants. A handle that names no
// window gives its line with an empty class and text. With writeFile the text also replaces
// "controls.txt" in the current folder.
QString ControlsInfo(WindowHandle window, bool writeFile);

// Appends the line of one descendant window to the dump.
void EnumChildProc(WindowHandle window, QString& dump);

// Every match replaced (the replacement may hold $1.., $&, $$), case ignored, "^" and "$" at
// every line. A pattern that does not compile raises AutomationError.
QString RegexReplace(const QString& source, const QString& pattern, const QString& replacement);
// Whether the pattern matches anywhere, with the same rules.
bool RegexTest(const QString& source, const QString& pattern);

// Writes the text and CR LF to the file (replacing it when overwrite is set, else appending,
// creating it when missing); false when it cannot be written.
bool WriteTextFile(const QString& fileName, const QString& text, bool overwrite);

} // namespace ffill
