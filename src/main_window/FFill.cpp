#include "main_window/FFill.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "common/AppConfig.h"
#include "configuration/ConfigCommands.h"
#include "data_source/DataSourceCommands.h"
#include "data_source/OfficeApp.h"
#include "fill_engine/FillEngine.h"
#include "main_window/ControlStrip.h"
#include "main_window/MainWindowHandlers.h"
#include "main_window/QtTranslation.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageHost.h"
#include "page_scan/PageScan.h"
#include "script_editor/ScriptEditor.h"
#include "sites/Sites.h"

namespace ffill {

FFill::FFill(QWidget* parent) : QMainWindow(parent)
{
    // Qt's own buttons and dialogs speak the window's language from its first box on.
    installQtTranslation();
    AppPath = QCoreApplication::applicationDirPath();
    createControls();
    WBBrowser = new EmbeddedBrowser(WB, this);

    // The design-time lists: the preset addresses (the first one shown) and the sites.
    CmbUrls->addItems(AppConfig::presetAddresses());
    CmbUrls->setCurrentIndex(CmbUrls->count() > 0 ? 0 : -1);
    CmbCustm->addItem(QStringLiteral("通用型"));
    for (int site = 1; site <= 7; ++site)
        CmbCustm->addItem(AppConfig::siteAddress(site));

    setDesignStates();
    layOutControls();

    // Wide enough for the controls' usual arrangement, where the screen has room for it.
    QSize wanted(1440, 900);
    if (const auto* strip = findChild<ControlStrip*>()) {
        const QMargins margins = PicMe->layout()->contentsMargins();
        wanted.setWidth(qMax(wanted.width(), strip->usualWidth() + margins.left() + margins.right()));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(wanted.boundedTo(screen->availableGeometry().size()));
    else
        resize(wanted);

    createHandlers();
}

FFill::~FFill() = default;

void FFill::createHandlers()
{
    windowHandlers = new MainWindowHandlers(*this);
    pageHost = new PageHost(*this);
    pageScan = new PageScan(*this);
    scriptEditor = new ScriptEditor(*this);
    dataSourceCommands = new DataSourceCommands(*this);
    configCommands = new ConfigCommands(*this);
    sites = new Sites(*this);
    fillEngine = new FillEngine(*this);
}

} // namespace ffill
