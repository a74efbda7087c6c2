#pragma once
// The key helper "Keypush.exe": a separate program (src/app/keypush_main.cpp) that the provincial
// volunteer site's submit runs around its click, where it answers the message box that the
// click may raise by its default button. The program only provides it in the user's own folder
// from "Keypush.dll" in its own folder, starts it with the single argument "keypush" in the
// user's own folder, and ends it by its name; it reads nothing back.
#include <QString>

namespace ffill {

inline const QString kKeyHelperProgram = QStringLiteral("Keypush.exe");
inline const QString kKeyHelperPackage = QStringLiteral("Keypush.dll");
inline const QString kKeyHelperArgument = QStringLiteral("keypush");

// Provides the program in the user's own folder from the package beside the program
// (ShippedHelper.h). False when there is none.
bool provideKeyHelper(const QString& programDir, const QString& dataDir);
// Starts the helper from the user's own folder; false when it could not be started.
bool startKeyHelper(const QString& dataDir);
// Ends the helper started from the user's own folder.
void endKeyHelper(const QString& dataDir);

} // namespace ffill
