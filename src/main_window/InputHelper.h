#pragma once
// Providing the input helper: the program ships it as "Keyfeeder.dll" beside itself and runs it
// as the user's own folder's "Keyfeeder.exe" (ShippedHelper.h). The fill commands start that file and
// end it by its name.
#include <QString>

namespace ffill {

inline const QString kInputHelperPackage = QStringLiteral("Keyfeeder.dll");
inline const QString kInputHelperProgram = QStringLiteral("Keyfeeder.exe");

// Provides UserDir's "Keyfeeder.exe" from the one beside the program. False when there is
// none: file fields then cannot be handed a file.
bool provideInputHelper(const QString& programDir, const QString& dataDir);

// What the user is told when the input helper is missing.
QString missingInputHelperText(const QString& programDir);

} // namespace ffill
