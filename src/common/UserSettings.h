#pragma once
// Per-user settings: INI file of organisation/application "Korvenfield", group "Default".
// The file is kept at mode 0600 (it holds passwords) and is on the disk after every write,
// since helper processes read it. A write that fails leaves the older file as it was.
#include <functional>

#include <QString>

namespace ffill::UserSettings {

// The stored text of `key`, or `defaultValue` when it is missing or the file cannot be read.
QString read(const QString& key, const QString& defaultValue = QString());
// Stores the text and puts the file on the disk at once. False when the file cannot be written (nothing is
// raised); the failure handler, when one is set, is then called with the file's path.
bool write(const QString& key, const QString& value);
// A settings file that cannot be read is moved aside (SafeFile.h), so that the program starts
// with defaults and can save again; answers the path it now has, empty when there was nothing
// to move.
QString setAsideIfUnreadable();
// Called with the settings file's path whenever a write fails; empty: none.
void setWriteFailureHandler(std::function<void(const QString& path)> handler);
// Full path of the settings file (for helpers and tests).
QString filePath();

} // namespace ffill::UserSettings
