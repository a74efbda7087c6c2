#pragma once
// Providing the input helper: the program ships it as "Keyfeeder.dll" beside itself (or
// fetches the package into the data folder), and runs it as the data folder's
// "Keyfeeder.exe". The fill commands start that file and end it by its name.
#include <QString>

namespace ffill {

inline const QString kInputHelperPackage = QStringLiteral("Keyfeeder.dll");
inline const QString kInputHelperProgram = QStringLiteral("Keyfeeder.exe");
inline const QString kInputHelperDownload = QStringLiteral("KeyfeederPack.rar");

// Provides DataDir's "Keyfeeder.exe". `packageUrl` is the address of the package on the
// update server; when empty nothing is downloaded. Answers whether a helper
// package was found (beside the program or in the data folder); false means that file fields
// cannot be handed a file.
bool provideInputHelper(const QString& programDir, const QString& dataDir,
                        const QString& packageUrl);

} // namespace ffill
