#pragma once
// What an element test that could not act tells the user: the page library's answer (an error
// of page_locator.js or page_access.js, or of the call itself) in the program's words. Plain
// logic without a window.
#include <QString>

namespace ffill {

// The reason, in the program's words, for the library's `error`.
QString elementTestFailureReason(const QString& error);

// The message of a test of the list item `caption` that could not act.
QString elementTestFailureMessage(const QString& caption, const QString& error);

} // namespace ffill
