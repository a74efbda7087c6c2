#pragma once
// The small helper programs are built with the program and lie beside it under a ".dll" name;
// they run from the user's own folder under their ".exe" name, as a copy of the one beside the
// program. They come from nowhere else: the program never fetches a program from a server,
// and never runs one it did not build.
#include <QString>

namespace ffill {

// Puts a copy of `programDir`/`shippedName` into `dataDir` as `programName` (refreshed when it
// differs) and makes it executable. False when the shipped one is missing or cannot be
// copied; a copy of unknown origin left in that folder is then removed, so that nothing
// runs it.
bool provideShippedHelper(const QString& programDir, const QString& dataDir, const QString& shippedName,
                          const QString& programName);

// The line that names a missing helper's place and how it gets there again.
QString missingHelperLine(const QString& shippedPath);

} // namespace ffill
