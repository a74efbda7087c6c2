#pragma once
// Per-user settings: INI file of organisation/application "Korvenfield", group "Default".
//
// The settings store (QSettings) keeps the file's keys in memory and reads the file again only
// when it changed on the disk. A write hands the keys to the store, which writes the whole file
// into a new file beside it, flushes it and renames it into place; the store's status tells
// whether that worked. A write that fails leaves the older file as it was, and the keys in
// memory as the file holds them. The file is created owner-only (it holds passwords); a file
// that is there keeps its permission bits.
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

} // namespace ffill::UserSettings
