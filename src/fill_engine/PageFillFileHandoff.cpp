#include "fill_engine/PageFillFileHandoff.h"

#include <QDir>
#include <QProcess>

#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/UserSettings.h"
#include "main_window/InputHelper.h"
#include "page_host/PageBrowser.h"

namespace ffill::FileHandoff {

QString read()
{
    return UserSettings::read(kSettingKey, QString());
}

void write(const QString& value)
{
    UserSettings::write(kSettingKey, value);
}

bool startInputHelper(const QString& dataDir)
{
    const QString program = QDir(dataDir).filePath(kInputHelperProgram);
    const bool started = QProcess::startDetached(program, {}, dataDir);
    Messages::trace(QStringLiteral("start"), program);
    return started;
}

void endInputHelper(const QString& dataDir)
{
    KillProcess(kInputHelperProgram, dataDir);
}

void answerChoosersWith(PageBrowser* browser, const QString& path)
{
    if (browser)
        browser->setPendingUploadFile(path);
}

void stopAnsweringChoosers(PageBrowser* browser)
{
    if (browser)
        browser->clearPendingUploadFile();
}

} // namespace ffill::FileHandoff
