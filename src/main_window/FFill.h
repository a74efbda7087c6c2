#pragma once
// The main window FFill: every control under its documented name (as objectName and as a
// public member) and the state the handlers share. The handlers themselves live in one class
// per subsystem folder, which FFill constructs last and which wires itself to its controls.
#include <memory>

#include <QHash>
#include <QJsonObject>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "page_host/PageBrowser.h"
#include "page_host/PageDocument.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWebEngineView;

namespace ffill {

class EmbeddedBrowser;
class OfficeApp;
class OfficeWorkbook;
class ScriptGrid;
class StatusBar;
class UpDown;

class MainWindowHandlers;
class PageHost;
class PageScan;
class ScriptEditor;
class DataSourceCommands;
class ConfigCommands;
class Sites;
class FillEngine;

// The shared open-file dialog: its title, filter and last file name stay between uses.
struct CommonDialog {
    QString DialogTitle;
    QString Filter;
    QString FileName;
};

class FFill : public QMainWindow {
    Q_OBJECT
public:
    explicit FFill(QWidget* parent = nullptr);
    ~FFill() override;

    // ---- Controls -------------------------------------------------------------------------
    // Browser and script grid.
    QWebEngineView* WB = nullptr;
    EmbeddedBrowser* WBBrowser = nullptr;  // WB as a page browser
    ScriptGrid* MS = nullptr;
    QLabel* Label2 = nullptr;

    // Page commands.
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdBack = nullptr;
    QPushButton* CmdRefresh = nullptr;
    QPushButton* CmdStop = nullptr;
    QPushButton* CmdUpdate = nullptr;
    QPushButton* CmdHelp = nullptr;

    // Address and site.
    QComboBox* CmbUrls = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CmbCustm = nullptr;
    QComboBox* CmbParams = nullptr;
    QLabel* LParam = nullptr;
    QComboBox* CmbVol = nullptr;

    // Page options.
    QCheckBox* ChIE = nullptr;
    QCheckBox* ChNoOpen = nullptr;
    QCheckBox* ChFrames = nullptr;
    QLineEdit* TFrames = nullptr;
    UpDown* UpDF = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* TToken = nullptr;
    QLabel* Label19 = nullptr;
    QPushButton* CmdGetFrame = nullptr;

    // Site login, inside Frame1 and the picture boxes Pic and Pic2.
    QGroupBox* Frame1 = nullptr;
    QWidget* Pic = nullptr;
    QWidget* Pic2 = nullptr;
    QLineEdit* TUser = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* TPWD = nullptr;
    QLabel* Label16 = nullptr;
    QComboBox* CmbType = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* TCompany = nullptr;
    QLabel* Label20 = nullptr;
    QCheckBox* ChKeepMe = nullptr;

    // Scan and element lists, inside Frame2.
    QGroupBox* Frame2 = nullptr;
    QPushButton* CmdInit = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    QListWidget* List5 = nullptr;
    QListWidget* List6 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* CmbList = nullptr;
    QLabel* Label9 = nullptr;

    // Editing panel.
    QPlainTextEdit* TTest = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* TNum = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* CmdTest = nullptr;
    QPushButton* CmdConfirm = nullptr;
    QPushButton* CmdFile = nullptr;

    // Script options.
    QLineEdit* TCol = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label11 = nullptr;
    QCheckBox* ChAll = nullptr;
    QCheckBox* ChMul = nullptr;
    QLineEdit* TRange = nullptr;
    QLabel* Label12 = nullptr;
    QCheckBox* ChMulNo = nullptr;
    QLineEdit* TAscN = nullptr;
    UpDown* UpDAcN = nullptr;
    QCheckBox* ChInsert = nullptr;
    QLineEdit* TIndex = nullptr;
    UpDown* UpDown3 = nullptr;
    QCheckBox* ChCode = nullptr;
    QPushButton* CmdDelRows = nullptr;
    QPushButton* CmdUpdateRec = nullptr;
    QCheckBox* ChNoUpScript = nullptr;

    // Data source and configuration.
    QPushButton* CmdXls = nullptr;
    QLabel* LXls = nullptr;
    QLineEdit* TPassword = nullptr;
    QLabel* Label14 = nullptr;
    QCheckBox* ChNoTitle = nullptr;
    QPushButton* CmdUpRows = nullptr;
    QPushButton* CmdLoad = nullptr;
    QPushButton* Cmdsave = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Optxls = nullptr;
    QRadioButton* OptDBF = nullptr;
    QRadioButton* OptMdb = nullptr;
    QRadioButton* OptDoc = nullptr;
    QCheckBox* ChXLS = nullptr;
    QPlainTextEdit* TData = nullptr;
    QPushButton* CmdUpdateData = nullptr;

    // Runs.
    QPushButton* CmdTry = nullptr;
    QPushButton* CmdFill = nullptr;
    QPushButton* CmdSubmit = nullptr;
    QPushButton* CmdNext = nullptr;
    QCheckBox* ChAuto = nullptr;
    QTimer* Timer1 = nullptr;
    QLineEdit* TTime = nullptr;
    QLabel* LS = nullptr;

    // Other.
    StatusBar* SB = nullptr;
    QWidget* PicMe = nullptr;  // covers the whole window: the window's central area
    QLineEdit* TV = nullptr;
    CommonDialog cdg;

    // ---- Shared state ---------------------------------------------------------------------
    QPointer<ffill::PageBrowser> PageBrowser;
    ffill::PageDocument PageDocument;
    QPointer<ffill::PageBrowser> Web_V;

    QString TextEntriesJoined, RadioEntriesJoined, CheckEntriesJoined, SelectEntriesJoined,
        SubmitEntriesJoined, FileEntriesJoined;
    QStringList TextEntries, RadioEntries, CheckEntries, SelectEntries, SubmitEntries,
        FileEntries;
    // Where the form initialisation found each element it keyed by an id or name, by that key
    // (the page-access library's placesOf): written by the initialisation outside a run, read
    // by the fill, which finds a key the page draws anew at every load at its place.
    QHash<QString, QJsonObject> KeyPlaces;

    bool MultiFrameMode = false;
    bool ConfigLoading = false;
    bool FillRunning = false;
    bool AutoLoadConfig = false;
    bool NavigationStarted = false;
    bool BookDirty = false;
    bool AutoRunActive = false;
    bool XlsStartFailed = false;
    bool TipShown = false;
    bool TryRunning = false;
    bool DefaultsLoaded = false;

    // The target page's address by which an external window is recognised (the address
    // combo's text; see ExternalWindowSearch.h): written by the page host, read by the search.
    QString TargetUrlPrefix;
    QString UsedColumns;
    QString LastLoginName;

    qint32 MultiRecordMax = 0;
    qint32 UsedRowCount = 0;
    qint32 SelectOptionMemo = 0;
    qint32 RadioOptionMemo = 0;
    qint32 LastUsedRow = 0;
    qint32 SubmitOkCount = 0;
    qint32 SubmitFailCount = 0;
    qint32 SubmitLinkOrdinal = 0;
    qint32 LastUsedColumn = 0;

    qint16 ActiveList = 0;
    qint16 StagVolOrdinal = 0;
    qint16 FailLogState = 0;
    qint16 SameLoginCount = 0;

    QVariant CheckTestResult;

    // The office application and the open data-source workbook (the workbook goes first).
    std::unique_ptr<OfficeApp> XlsApp;
    std::unique_ptr<OfficeWorkbook> XlsBook;
    // The external browser: its window list, the window bound as the target and the window
    // under test of the last walk of that list.
    QObject* ShellWins = nullptr;
    QPointer<ffill::PageBrowser> ExternalIE;
    QPointer<ffill::PageBrowser> ShellWinItem;
    // The folder of the external browser's program.
    QString IeFolder;

    qint32 CaptionHeight = 0;
    qint32 CurRecordRow = 0;
    qint16 UserNameColumn = 0;
    qint32 NextRecordRow = 0;
    QStringList SiteQueryStrings;

    // The failure of the current record, the data sheet's title row and the record as text.
    QString FailReason;
    QString FailHeader;
    QString FailRecordText;

    // The program's own folder (companion files, templates, input helper), the data folder
    // (ends with "/"; the installation's files), the user's own folder (ends with "/"; what one
    // user's run keeps for itself, DataFolders.h) and the desktop folder (no trailing "/").
    QString AppPath;
    QString DataDir;
    QString UserDir;
    QString DesktopDir;

    // ---- Handlers, one object per subsystem -----------------------------------------------
    MainWindowHandlers* windowHandlers = nullptr;
    PageHost* pageHost = nullptr;
    PageScan* pageScan = nullptr;
    ScriptEditor* scriptEditor = nullptr;
    DataSourceCommands* dataSourceCommands = nullptr;
    ConfigCommands* configCommands = nullptr;
    Sites* sites = nullptr;
    FillEngine* fillEngine = nullptr;

private:
    void createControls();
    void setDesignStates();
    void layOutControls();
    void createHandlers();
};

} // namespace ffill
