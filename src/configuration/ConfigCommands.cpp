#include "configuration/ConfigCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include "common/FileDialog.h"
#include "common/ItemTexts.h"
#include "common/MessageService.h"
#include "common/SafeFile.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageHost.h"
#include "page_scan/FormFrameSearch.h"
#include "page_scan/KindParts.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

const QString kFilter = QStringLiteral("配置文件|*.ini");
const QString kSaveTitle = QStringLiteral("保存设置");
const QString kLoadTitle = QStringLiteral("载入设置");
const QString kProposedName = QStringLiteral("配置文件.ini");

const QString kLoadedFirst = QStringLiteral("设置载入成功！必要下需要根据本页面的多记录的具体记录数重新更新脚本列表中的起止记录号！");
const QString kLoadedSource = QStringLiteral("如果已经指定了数据源，需要更新数据源的记录数是否跟本页记录数匹配。");
const QString kLoadedLast = QStringLiteral("稍候需要单击【初始化表单】以更新网页中的有关参数方能正确使用！");

QListWidget* elementList(FFill& w, int k)
{
    return kindParts(w, ElementKind(k + 1)).list;
}

// The control's own Enabled, whatever its containers' state.
bool ownEnabled(const QWidget* control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

bool dataFileExists(const FFill& w)
{
    return QFileInfo(w.LXls->text()).isFile();
}

// The window's controls are locked while a file is written and while a loaded setup is
// restored (page openings run nested in between); message boxes stay answerable.
class WindowLock {
public:
    explicit WindowLock(FFill& window) : w(window) { w.PicMe->setEnabled(false); }
    ~WindowLock() { w.PicMe->setEnabled(true); }
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

private:
    FFill& w;
};

// True when the address lies on the host of customised site 1.
bool onFrameLoginSite(const QString& address, const QString& siteAddress)
{
    const QUrl site(siteAddress);
    if (!site.isValid() || site.host().isEmpty())
        return false;
    const QString origin = site.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                         | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    if (!address.startsWith(origin, Qt::CaseInsensitive))
        return false;
    if (address.size() == origin.size())
        return true;
    const QChar next = address.at(origin.size());
    return next == QLatin1Char('/') || next == QLatin1Char(':') || next == QLatin1Char('?')
        || next == QLatin1Char('#');
}

} // namespace

ConfigCommands::ConfigCommands(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.Cmdsave, [this](Origin origin) { Cmdsave_Click(origin); });
    Dispatcher::connectClick(w.CmdLoad, [this](Origin origin) { CmdLoad_Click(origin); });
}

// ---- Saving ---------------------------------------------------------------------------------

ConfigFileData ConfigCommands::currentSetup() const
{
    ConfigFileData data;
    data.usedColumns = w.UsedColumns;
    data.externalBrowser = w.ChIE->isChecked();
    // A typed address that no item shows counts as no selection.
    const int index = w.CmbUrls->currentIndex();
    data.addressIndex = index >= 0 && w.CmbUrls->itemText(index) == w.CmbUrls->currentText() ? index : -1;
    data.addresses = itemTexts(w.CmbUrls);
    for (int k = 0; k < kConfigListCount; ++k) {
        const KindParts parts = kindParts(w, ElementKind(k + 1));
        data.items[k] = itemTexts(parts.list);
        data.entryLines[k] = entryLineOf(*parts.entries);
    }
    for (int r = 1; r < w.MS->Rows(); ++r)
        data.scriptRows << w.MS->RowCells(r);
    return data;
}

void ConfigCommands::Cmdsave_Click(Origin)
{
    if (ownEnabled(w.List5)) {
        Messages::show(QStringLiteral("需添加提交脚本入列表！"), MsgIcon::Information);
        return;
    }
    w.cdg.DialogTitle = kSaveTitle;
    w.cdg.Filter = kFilter;
    w.cdg.FileName = kProposedName;
    if (!FileDialog::showSave(&w, w.cdg.DialogTitle, w.cdg.Filter, w.cdg.FileName))
        return;

    const QString path = w.cdg.FileName;
    const QByteArray bytes = serializeConfigFile(currentSetup());
    const WindowLock lock(w);
    if (!writeFileSafely(path, bytes)) {
        Messages::show(QStringLiteral("设置未能保存，无法写入配置文件：\r\n%1\r\n原有的同名文件保持不变。请检查该文件夹是否可写、磁盘是否已满之后再试。")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                       MsgIcon::Critical);
        return;
    }
    if (w.CmbCustm->currentIndex() == kVolunteerSite)
        copyForVolunteerSite(bytes);
    Messages::show(QStringLiteral("设置保存完毕！"), MsgIcon::Information);
}

void ConfigCommands::copyForVolunteerSite(const QByteArray& bytes)
{
    // The station's copy in the data folder; a copy that cannot be written is left out.
    const QString name = QStringLiteral("Custom7") + w.CmbParams->currentText() + QStringLiteral(".ini");
    writeFileSafely(QDir(w.DataDir).filePath(name), bytes);
}

// ---- Loading --------------------------------------------------------------------------------

QString ConfigCommands::automaticConfigurationPath() const
{
    const QString name = w.CmbCustm->currentIndex() == kVolunteerSite
        ? QStringLiteral("Custom7") + w.CmbParams->currentText() + QStringLiteral(".ini")
        : QStringLiteral("Custom3.ini");
    return QDir(w.AppPath).filePath(name);
}

bool ConfigCommands::loadAutomaticConfiguration()
{
    const int site = w.CmbCustm->currentIndex();
    w.AutoLoadConfig = true;
    bool loaded = false;
    if ((site == kProvincialVolunteerSite || site == kVolunteerSite)
        && QFileInfo(automaticConfigurationPath()).isFile() && w.MS->Rows() == 1) {
        Dispatcher::press(w.CmdLoad);
        loaded = true;
    }
    w.AutoLoadConfig = false;
    return loaded;
}

void ConfigCommands::CmdLoad_Click(Origin origin)
{
    if (origin == Origin::User && w.FillRunning) {
        Messages::beep();
        return;
    }
    w.cdg.DialogTitle = kLoadTitle;
    w.cdg.Filter = kFilter;
    w.cdg.FileName.clear();
    setTag(w.CmdLoad, QStringLiteral("1"));
    // The address pick of the loaded file asks whether to open the page.
    w.ConfigLoading = true;

    // Every way out of the load ends the same way.
    struct End {
        ConfigCommands* commands;
        ~End() { commands->loadEnd(); }
    } end{this};

    QString path;
    if (w.AutoLoadConfig) {
        path = automaticConfigurationPath();
    } else {
        if (!FileDialog::showOpen(&w, w.cdg.DialogTitle, w.cdg.Filter, w.cdg.FileName))
            return;
        path = w.cdg.FileName;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    ConfigFileReading reading;
    if (!readChosenFile(path, reading))
        return;

    // The file's script replaces the grid's.
    w.MS->SetRows(1);
    const ConfigFileData& data = reading.data;
    const QString keptColumns = data.usedColumns;
    w.UsedColumns = data.usedColumns;
    Dispatcher::setChecked(w.ChIE, data.externalBrowser);
    setTag(w.CmdLoad, QString());

    // From the addresses on, the window stays locked until the load ends.
    if (reading.hasLine(2)) {
        w.PicMe->setEnabled(false);
        restoreAddresses(data);
    }
    restoreLists(reading);
    for (const QStringList& row : data.scriptRows)
        w.MS->AddItem(row.join(QLatin1Char('\t')));
    afterReading(keptColumns);
}

bool ConfigCommands::readChosenFile(const QString& path, ConfigFileReading& reading)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::show(QStringLiteral("无法读取配置文件：\r\n%1")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                       MsgIcon::Critical);
        return false;
    }
    reading = parseConfigFile(file.readAll());
    if (!reading.signatureFound) {
        // Refused before anything of the window changes.
        Messages::show(QStringLiteral("非法配置文件！"), MsgIcon::Critical);
        return false;
    }
    return true;
}

void ConfigCommands::restoreAddresses(const ConfigFileData& data)
{
    const QString before = w.CmbUrls->currentText();
    {
        const QSignalBlocker blocker(w.CmbUrls);
        w.CmbUrls->clear();
        w.CmbUrls->addItems(data.addresses);
    }
    if (data.addressIndex >= 0) {
        // The pick opens the page; it clears the lists, which are restored after it.
        Dispatcher::setListIndex(w.CmbUrls, data.addressIndex);
        return;
    }
    // No stored selection: the address of the page shown now. A window that is gone (its
    // browser ended or was restarted) shows nothing: the box keeps the address it had.
    const PageBrowser* shown = isExternalMode(w) ? w.ExternalIE.data() : static_cast<PageBrowser*>(w.WBBrowser);
    Dispatcher::setText(w.CmbUrls, shown && shown->isAlive() ? shown->locationUrl() : before);
}

void ConfigCommands::restoreLists(const ConfigFileReading& reading)
{
    const ConfigFileData& data = reading.data;
    for (int k = 0; k < kConfigListCount; ++k) {
        if (!reading.hasLine(3 + k))
            continue;
        QListWidget* list = elementList(w, k);
        {
            const QSignalBlocker blocker(list);
            list->clear();
            list->addItems(data.items[k]);
        }
        if (!data.items[k].isEmpty())
            list->setEnabled(true);
    }
    for (int k = 0; k < kConfigListCount; ++k) {
        if (!reading.hasLine(3 + kConfigListCount + k))
            continue;
        const KindParts parts = kindParts(w, ElementKind(k + 1));
        *parts.joined = data.entryLines[k];
        *parts.entries = splitEntries(data.entryLines[k]);
    }
}

void ConfigCommands::afterReading(const QString& keptColumns)
{
    ScriptGrid& grid = *w.MS;
    QString range;
    for (int r = 1; r < grid.Rows() && range.isEmpty(); ++r)
        range = grid.TextMatrix(r, ColRange);
    const bool multiRecord = !range.isEmpty();
    if (multiRecord) {
        Dispatcher::setText(w.TRange, range);
        w.ChAll->setEnabled(false);
        Dispatcher::setChecked(w.ChAll, true);
        Dispatcher::setChecked(w.ChAuto, false);
        w.ChAuto->setEnabled(false);
        setTag(w.CmdUpRows, QStringLiteral("1"));
        if (dataFileExists(w))
            w.CmdUpRows->setEnabled(true);
    }

    if (isExternalMode(w))
        w.pageHost->externalMode().OpenExternalIePage(w.CmbCustm->currentIndex(), true);

    if (!w.AutoLoadConfig) {
        const QString text = dataFileExists(w)
            ? kLoadedFirst + QStringLiteral("\r\n") + kLoadedSource + QStringLiteral("\r\n") + kLoadedLast
            : kLoadedFirst + QStringLiteral("\r\n") + kLoadedLast;
        Messages::show(text, MsgIcon::Information);
    }

    setTag(w.CmdInit, QString());
    w.List5->setEnabled(false);
    w.ChNoUpScript->setEnabled(true);
    Dispatcher::setChecked(w.ChNoUpScript, true);

    setTag(w.ChMul, multiRecord ? QStringLiteral("1") : QString());
    if (multiRecord)
        w.CmdUpdateRec->setEnabled(true);
    w.UsedColumns = keptColumns;

    // As the switch leaves it: a strip of the controls at the bottom of the screen.
    if (isExternalMode(w))
        w.pageHost->externalMode().dockMainWindow();
    w.CmdTest->setEnabled(true);
    w.CmdTry->setEnabled(true);
}

void ConfigCommands::loadEnd()
{
    w.PicMe->setEnabled(true);
    w.ConfigLoading = false;
    setTag(w.CmdLoad, QString());

    if (onFrameLoginSite(w.CmbUrls->currentText(), w.CmbCustm->itemText(kFrameLoginSite))) {
        Dispatcher::setChecked(w.ChFrames, true);
        Dispatcher::setText(w.TFrames, QStringLiteral("2"));
    }
    // The element lists describe the page shown now, or the frame the frame box names.
    PageBrowser* browser = isExternalMode(w) ? w.ExternalIE.data() : static_cast<PageBrowser*>(w.WBBrowser);
    if (browser) {
        FramePath frame;
        if (w.ChFrames->isChecked())
            frame << frameNumberOf(w.TFrames->text());
        w.PageDocument = PageDocument(browser, frame);
    }
    setTag(w.CmdInit, QString());

    ScriptGrid& grid = *w.MS;
    grid.SetTopRow(1);
    grid.SetRow(1);
    grid.SetColSel(grid.Cols() - 1);
    if (grid.Rows() > 1)
        w.List5->setEnabled(false);
    w.UpDown3->setMax(grid.Rows() - 1);
}

} // namespace ffill
