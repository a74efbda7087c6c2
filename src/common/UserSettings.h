#pragma once
// Per-user settings: INI file of organisation/application "Korvenfield", group "Default".
// The file is kept at mode 0600 (it holds passwords) and synced after every write, since
// helper processes read it.
#include <functional>

#include <QString>

namespace ffill::UserSettings {

// The stored text of `key`, or `defaultValue` when it is missing or the file cannot be read.
QString read(const QString& key, const QString& defaultValue = QString());
// Stores the text and syncs the file at once. False when the file cannot be written (nothing is
// raised); the failure handler, when one is set, is then called with the file's path.
bool write(const QString& key, const QString& value);
// Called with the settings file's path whenever a write fails; empty: none.
void setWriteFailureHandler(std::function<void(const QString& path)> handler);
// Full path of the settings file (for helpers and tests).
QString filePath();

} // namespace ffill::UserSettings
