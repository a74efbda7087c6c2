#pragma once
// Whether a workbook is held open by another program. On this platform a program that has a
// workbook open leaves either the office's lock file ".~lock.<name>#" beside it, or a lock on
// the file itself. The test only looks: the workbook is never changed, moved or deleted.
#include <QString>

namespace ffill {

// The office's lock file for `workbookPath`: ".~lock.<file name>#" in the same folder.
QString officeLockFilePath(const QString& workbookPath);

// Whether the lock file exists and names the office user profile `profileUrl` (that is, the
// office that wrote it is the one using that profile).
bool lockFileNamesProfile(const QString& lockPath, const QString& profileUrl);

// Whether the workbook is in use by another program: a lock file beside it (unless it names
// `ownProfileUrl`, the profile of this program's own office), or a conflicting lock on the file.
bool isWorkbookInUse(const QString& workbookPath, const QString& ownProfileUrl = QString());

} // namespace ffill
