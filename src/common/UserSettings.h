#pragma once
// Per-user settings: INI file of organisation/application "Korvenfield", group "Default".
// The file is kept at mode 0600 (it holds passwords) and synced after every write, since
// helper processes read it.
#include <QString>

namespace ffill::UserSettings {

// The stored text of `key`, or `defaultValue` when it is missing or the file cannot be read.
QString read(const QString& key, const QString& defaultValue = QString());
// Stores the text and syncs the file at once. A file that cannot be written loses the write
// silently; nothing is raised.
void write(const QString& key, const QString& value);
// Full path of the settings file (for helpers and tests).
QString filePath();

} // namespace ffill::UserSettings
