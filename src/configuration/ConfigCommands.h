#pragma once
// Handlers of the configuration commands: "保存设置" writes the page setup into a configuration
// file (ConfigFile.h), "载入设置" reads one back, opens its page and leaves the window ready to
// initialise the page and try a record. The customised volunteer sites load a fixed
// configuration from the program folder without a dialog (loadAutomaticConfiguration).
#include <QObject>
#include <QString>

#include "common/Dispatcher.h"
#include "configuration/ConfigFile.h"

namespace ffill {

class FFill;

class ConfigCommands : public QObject {
    Q_OBJECT
public:
    explicit ConfigCommands(FFill& window);

    // "保存设置": refused while the script has no submit row; otherwise the save dialog, then
    // the file is written whole (an older file is replaced only by a complete new one). On
    // customised site 7 a copy goes into the data folder as well.
    void Cmdsave_Click(Origin origin = Origin::Code);
    // "载入设置": the open dialog (with AutoLoadConfig set: the site's fixed file instead, and
    // no success message), then the file's setup replaces the window's. A file without the
    // signature is refused and changes nothing.
    void CmdLoad_Click(Origin origin = Origin::Code);

    // The automatic configuration of the customised volunteer sites, as choosing site 3 or 7
    // loads it: with AutoLoadConfig set, the site's fixed file is loaded when it exists beside
    // the program and the script grid is empty. Answers whether a load ran.
    bool loadAutomaticConfiguration();
    // The fixed file of the current site: "Custom7<CmbParams.Text>.ini" on site 7,
    // "Custom3.ini" on any other site, in the program folder.
    QString automaticConfigurationPath() const;

    // The window's page setup as the save writes it.
    ConfigFileData currentSetup() const;

private:
    // Reads the chosen file: false (after its message) when it cannot be read or lacks the
    // signature.
    bool readChosenFile(const QString& path, ConfigFileReading& reading);
    void restoreAddresses(const ConfigFileData& data);
    void restoreLists(const ConfigFileReading& reading);
    void afterReading(const QString& keptColumns);
    void loadEnd();
    void copyForVolunteerSite(const QByteArray& bytes);

    FFill& w;
};

} // namespace ffill
