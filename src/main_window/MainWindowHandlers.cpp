#include "main_window/MainWindowHandlers.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "common/AppConfig.h"
#include "common/Dispatcher.h"
#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/SafeFile.h"
#include "common/UserSettings.h"
#include "data_source/SubmittedRows.h"
#include "main_window/DataFolders.h"
#include "main_window/FFill.h"
#include "main_window/FrameChoice.h"
#include "main_window/HelpWindow.h"
#include "main_window/InputHelper.h"
#include "main_window/OwnFiles.h"
#include "main_window/Shutdown.h"
#include "main_window/StatusBar.h"
#include "main_window/StatusBarLinks.h"
#include "main_window/Ticker.h"
#include "main_window/UpdateCommand.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageWait.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteAddress.h"
#include "sites/Sites.h"

namespace ffill {

namespace {
// Height of the submit-element list when the file-field list is given up: 600 twips.
constexpr int kList5AloneHeight = 600 / kTwipsPerPixel;
} // namespace

MainWindowHandlers::MainWindowHandlers(FFill& window) : QObject(&window), w(window)
{
    closing_ = new WindowClosing(w);
    new FrameChoice(w);
    update_ = new UpdateCommand(w, *closing_);
    connect(w.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(w); });
    connect(w.SB, &StatusBar::panelDoubleClicked, this, [this](int panel) { SB_PanelDblClick(w, panel); });
    Dispatcher::connectClick(w.CmdHelp, [this](Origin) { CmdHelp_Click(w); });
}

void MainWindowHandlers::MaximizeMainWindow()
{
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
}

bool MainWindowHandlers::Form_Load()
{
    // A settings file that cannot be read is kept aside, and the program starts with defaults.
    const QString asideSettings = UserSettings::setAsideIfUnreadable();
    if (!asideSettings.isEmpty()) {
        Messages::show(QStringLiteral("设置文件无法读取：\r\n%1\r\n已将其改名保留为：\r\n%2\r\n程序以默认设置启动。")
                           .arg(QDir::toNativeSeparators(UserSettings::filePath()),
                                QDir::toNativeSeparators(asideSettings)),
                       MsgIcon::Exclamation);
    }
    // Settings that cannot be written are said once in a program run, naming the file.
    UserSettings::setWriteFailureHandler([](const QString& path) {
        static bool told = false;
        if (told)
            return;
        told = true;
        Messages::show(QStringLiteral("设置无法保存，设置文件不能写入：\r\n%1").arg(QDir::toNativeSeparators(path)),
                       MsgIcon::Exclamation);
    });
    // A second instance has already been turned away before the window was made.
    w.PageBrowser = w.WBBrowser;
    UserSettings::write(QStringLiteral("File"), QString());
    w.IeFolder = QFileInfo(AppConfig::externalBrowser()).absolutePath();
    Dispatcher::setText(w.TFrames, UserSettings::read(QStringLiteral("FrameN"), QStringLiteral("0")));

    // The first page, with a bounded wait.
    w.PageBrowser->navigate(w.CmbUrls->currentText());
    pageWait(*w.PageBrowser, kFirstPageWaitSeconds);

    w.CaptionHeight = w.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    w.CurRecordRow = 2;
    w.UserNameColumn = 3;
    w.MS->SetupHeader();
    w.Web_V = w.PageBrowser;
    w.NextRecordRow = 2;

    w.DesktopDir = desktopFolder();
    provideDataDir();
    if (!dataDirReady_)
        return false;
    // The rows sent that an older version kept in the data folder are the user's from now on.
    takeOverSubmittedRows(w.DataDir, w.UserDir);
    // New files that an earlier run left half-written when it was killed go from the folders
    // the program writes: in each, only the new files of the files the program writes there.
    // A file of the user's with a name of that pattern stays.
    UserSettings::removeStaleTemporaries();
    removeStaleTemporaries(w.DataDir, [](const QString& name) { return isTemporaryOf(name, isDataFolderFile); });
    removeStaleTemporaries(w.UserDir, [](const QString& name) { return isTemporaryOf(name, isUserFolderFile); });
    removeStaleTemporaries(w.DesktopDir, [](const QString& name) { return isTemporaryOf(name, isSiteDesktopFile); });
    // An input helper that an earlier run left running from the user's folder goes.
    KillProcess(kInputHelperProgram, w.UserDir);
    // An external browser that an earlier run of the program left running goes.
    ExternalBrowser::endLeftover(QDir(w.UserDir).filePath(kExternalProfileFolder));

    // The input helper: without one, file fields cannot be handed a file, so their list goes.
    if (!provideInputHelper(w.AppPath, w.UserDir)) {
        Messages::show(missingInputHelperText(w.AppPath), MsgIcon::Exclamation);
        w.List6->hide();
        w.Label13->hide();
        w.List5->setFixedHeight(kList5AloneHeight);
    }

    Dispatcher::setListIndex(w.CmbCustm, 0);
    Dispatcher::setListIndex(w.CmbUrls, 0);
    Dispatcher::setListIndex(w.CmbParams, 0);

    w.SiteQueryStrings = QStringList();
    for (int i = 0; i <= w.CmbParams->count(); ++i)
        w.SiteQueryStrings << QString();
    w.SiteQueryStrings[0] = AppConfig::site6QueryString();

    SetBuiltinVolDefaults(w.sites->Vol, w.CmbParams->currentIndex());

    w.show();
    // The version check runs beside the window and marks the update button when it ends.
    update_->checkForNewVersion();
    return true;
}

void MainWindowHandlers::provideDataDir()
{
    const DataDirChoice choice = chooseDataDir(w.AppPath, programName(), installPrefixesFromEnvironment(),
                                               programDataFromEnvironment());
    w.DataDir = choice.dataDir;
    w.UserDir = userFolder(programName());
    // The program's own folder is taken as it is; a per-user data folder and the user's own
    // folder must be made and be writable, or the program's files would go nowhere.
    const bool dataDirMade = !choice.inProgramData || (QDir().mkpath(w.DataDir) && QFileInfo(w.DataDir).isWritable());
    dataDirReady_ = dataDirMade && provideWritableFolder(w.UserDir);
    if (!dataDirReady_) {
        Messages::show(QStringLiteral("无法创建或写入数据文件夹：\r\n%1\r\n程序将退出。")
                           .arg(QDir::toNativeSeparators(dataDirMade ? w.UserDir : w.DataDir)),
                       MsgIcon::Critical);
    }
}

} // namespace ffill
