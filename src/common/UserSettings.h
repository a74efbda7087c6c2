#pragma once
// Per-user settings: INI file of organisation/application "Korvenfield", group "Default".
//
// The settings store (QSettings) keeps the file's keys in memory and reads the file again only
// when it changed on the disk. A write has the store write the whole file, with the keys
// changed, under a new name beside it; the store's status says whether that worked, and only
// then is the new file synced and renamed into the settings file's place. A write that fails
// leaves the older file as it was (a full disk loses nothing), and reads answer what it holds.
// The file is created owner-only (it holds passwords); a file that is there keeps its
// permission bits.
#include <functional>

#include <QList>
#include <QPair>
#include <QString>

namespace ffill::UserSettings {

// The stored text of `key`, or `defaultValue` when it is missing or the file cannot be read.
QString read(const QString& key, const QString& defaultValue = QString());
// Stores the text and puts the file on the disk at once. False when the file cannot be written (nothing is
// raised); the failure handler, when one is set, is then called with the file's path.
bool write(const QString& key, const QString& value);
// Stores several keys (key, text) in one write of the file: all of them, or none on a failure.
bool write(const QList<QPair<QString, QString>>& entries);
// A settings file that cannot be read is moved aside (SafeFile.h), so that the program starts
// with defaults and can save again; answers the path it now has, empty when there was nothing
// to move.
QString setAsideIfUnreadable();
// Called with the settings file's path whenever a write fails; empty: none.
void setWriteFailureHandler(std::function<void(const QString& path)> handler);
// Full path of the settings file (for helpers and tests).
QString filePath();
// Removes what writes killed half-way left beside the settings file; answers how many went.
int removeStaleTemporaries();

} // namespace ffill::UserSettings
