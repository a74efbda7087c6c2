#pragma once
// Per-user settings: INI file of organisation/application "Korvenfield", group "Default".
// The file is kept at mode 0600 (it holds passwords) and synced after every write, since
// helper processes read it.
#include <QString>

namespace ffill::UserSettings {

QString read(const QString& key, const QString& defaultValue = QString());
void write(const QString& key, const QString& value);
// Full path of the settings file (for helpers and tests).
QString filePath();

} // namespace ffill::UserSettings
