#include "main_window/UpdateCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "common/AppConfig.h"
#include "common/Dispatcher.h"
#include "common/DownloadHelper.h"
#include "common/DownloadRequest.h"
#include "common/MessageService.h"
#include "common/ShippedHelper.h"
#include "main_window/FFill.h"
#include "main_window/Shutdown.h"
#include "main_window/VersionCheck.h"

namespace ffill {

namespace {

const QString kNewerVersionLook = QStringLiteral("background-color: rgb(255,0,0)");

const QString kAboutToDownload =
    QStringLiteral("即将下载更新升级文件包，请保持网络畅通，并且解除系统防火墙或者安全软件对后台下载器的阻止！");
const QString kMovePackage = QStringLiteral(
    "更新文件下载完毕！请将【Korvenfield.rar】剪切到程序目录下，然后右键之，并解压到当前文件夹下即可。");
const QString kUnpackPackage = QStringLiteral("更新文件下载完毕！请右键【Korvenfield.rar】-解压到当前文件夹下即可。");
const QString kDownloadFailed = QStringLiteral("网络不畅通，更新文件下载失败！请稍后重试！");
const QString kRequestUnwritable = QStringLiteral("下载请求文件无法写入：%1");
const QString kFtpPasswordNote =
    QStringLiteral("服务器3登录时会询问密码：请输入账号 %1 的密码，它记在 %2 的 [update] ftppassword 一项中。");
const QString kHelperEnded = QStringLiteral("文件下载器在%1秒内未完成下载，已被结束。");
const QString kNoHelper = QStringLiteral(
    "文件下载器程序未找到，功能失效！请重新覆盖安装或更新升级！\r\n"
    "请选择从哪个服务器下载升级文件包【Korvenfield.rar】\r\n"
    "是——服务器1\r\n"
    "否——服务器2\r\n"
    "取消——服务器3\r\n"
    "人工下载完毕之后，请将该升级文件包剪切到本程序安装目录之下，然后右键-解压到当前文件夹下覆盖原文件即可。");

} // namespace

UpdateCommand::UpdateCommand(FFill& window, WindowClosing& closingWindow)
    : QObject(&window), w(window), closing(closingWindow), versionCheck_(new VersionCheck(this))
{
    Dispatcher::connectClick(w.CmdUpdate, [this](Origin) { CmdUpdate_Click(); });
    connect(versionCheck_, &VersionCheck::finished, this, &UpdateCommand::showVersionAnswer);
}

void UpdateCommand::checkForNewVersion()
{
    const QString url = AppConfig::updateFileUrl(kVersionFile);
    if (!url.isEmpty())
        versionCheck_->start(url, w.TV->text());
}

void UpdateCommand::showVersionAnswer(VersionAnswer answer)
{
    switch (answer) {
    case VersionAnswer::NoAnswer:
        break;
    case VersionAnswer::Same:
        w.CmdUpdate->setStyleSheet(QString());
        break;
    case VersionAnswer::Differs:
        w.CmdUpdate->setEnabled(true);
        w.CmdUpdate->setStyleSheet(kNewerVersionLook);
        break;
    }
}

void UpdateCommand::CmdUpdate_Click()
{
    if (w.FillRunning) {
        Messages::beep();
        return;
    }
    Messages::show(kAboutToDownload, MsgIcon::Information);
    w.hide();
    w.CmdUpdate->setEnabled(false);

    const QString package = QDir::cleanPath(QDir(w.DataDir).filePath(kUpdatePackage));
    QFile::remove(package);
    // A package of an earlier attempt that cannot be removed must not pass for a new one.
    const bool stalePackage = QFileInfo::exists(package);
    DownloadHelperPlace place;
    place.dataDir = w.UserDir;
    place.programDir = w.AppPath;
    place.waitLimitSeconds = AppConfig::helperWaitLimitSeconds();
    const DownloaderOutcome outcome =
        RunDownloader(AppConfig::updateFileUrl(kUpdatePackage) + QLatin1Char('|') + package,
                      w.windowTitle() + QStringLiteral("-更新文件下载"), false, false, false, -1, place);
    if (outcome == DownloaderOutcome::NotStarted || outcome == DownloaderOutcome::Missing) {
        offerManualDownload(outcome == DownloaderOutcome::Missing);
        return;
    }

    // The request file is gone once the wait has ended, and no helper runs any more. A helper
    // that did not finish its work may have left part of the package: the user must never
    // unpack that over the program.
    if (outcome != DownloaderOutcome::Finished)
        QFile::remove(package);
    if (!stalePackage && QFileInfo(package).size() > kUpdatePackageMinBytes) {
        const bool dataDirElsewhere = !w.DataDir.contains(w.AppPath) && !w.AppPath.contains(w.DataDir);
        if (dataDirElsewhere) {
            Messages::show(kMovePackage, MsgIcon::Information);
            Messages::openUrl(w.AppPath);
        } else {
            Messages::show(kUnpackPackage, MsgIcon::Information);
        }
        Messages::showInFolder(package);
        closing.cleanUpAndEnd();
        return;
    }

    QString failure = kDownloadFailed;
    if (outcome == DownloaderOutcome::TimedOut)
        failure = kHelperEnded.arg(place.waitLimitSeconds) + QStringLiteral("\r\n") + failure;
    if (outcome == DownloaderOutcome::NotHandedOver)
        failure = kRequestUnwritable.arg(QDir::toNativeSeparators(QDir(w.UserDir).filePath(kDownloadRequestFile)))
            + QStringLiteral("\r\n") + failure;
    Messages::show(failure, MsgIcon::Exclamation);
    w.show();
    w.CmdUpdate->setEnabled(true);
}

void UpdateCommand::offerManualDownload(bool helperMissing)
{
    QString question = w.windowTitle() + kNoHelper;
    if (helperMissing) {
        const qsizetype firstLineEnd = question.indexOf(QStringLiteral("\r\n"));
        question.insert(firstLineEnd + 2,
                        missingHelperLine(QDir(w.AppPath).filePath(kDownloadHelperPackage)) + QStringLiteral("\r\n"));
    }
    const MsgAnswer choice = Messages::show(question, MsgIcon::Critical, MsgButtons::YesNoCancel);
    QString address;
    if (choice == MsgAnswer::Yes) {
        address = AppConfig::updateFileUrl(kUpdatePackage);
    } else if (choice == MsgAnswer::No) {
        address = AppConfig::secondServerFileUrl(kUpdatePackage);
    } else {
        // The address names the account only: the user's file-transfer program asks for the
        // password, which never goes onto a command line.
        address = AppConfig::ftpFileUrl(kUpdatePackage);
        if (!address.isEmpty() && !AppConfig::ftpPassword().isEmpty())
            Messages::show(kFtpPasswordNote.arg(AppConfig::ftpUser(), QDir::toNativeSeparators(AppConfig::filePath())),
                           MsgIcon::Information);
    }
    if (!address.isEmpty())
        Messages::openUrl(address);
    closing.cleanUpAndEnd();
}

} // namespace ffill
