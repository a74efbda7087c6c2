#include "support/ConfigLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include "configuration/ConfigFile.h"
#include "main_window/FFill.h"
#include "support/UiDriver.h"

namespace ffill::test {

void loadScriptByUser(UiDriver& ui, const QStringList& rows, StoredAddress address, SavedMode mode)
{
    FFill& w = ui.window();
    ConfigFileData data;
    data.externalBrowser = mode == SavedMode::External || w.ChIE->isChecked();
    data.addresses = {w.CmbUrls->currentText()};
    data.addressIndex = address == StoredAddress::Selected ? 0 : -1;
    for (const QString& row : rows)
        data.scriptRows << row.split(QLatin1Char('\t'));
    const QString path = QDir(ui.tempDir()).filePath(QStringLiteral("loaded-script.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(serializeConfigFile(data));
    file.close();

    ui.answerFileDialog(path);
    if (data.addressIndex >= 0)
        ui.answer(QStringLiteral("no"));
    ui.click(QStringLiteral("CmdLoad"));
    // The load's own messages are the set-up's, not the test's.
    ui.clearTrace();
}

} // namespace ffill::test
