#pragma once
// A private home for a test or benchmark program, so that its settings, desktop, data and
// runtime folders never touch the user's own: HOME and the XDG folders point into `home`, the
// runtime folder is private to the user, and the browser engine runs without its sandbox
// unless told otherwise. Call before the application is made.
#include <QString>

namespace ffill::test {

void enterPrivateHome(const QString& home);

} // namespace ffill::test
