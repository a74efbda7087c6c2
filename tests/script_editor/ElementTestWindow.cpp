#include "ElementTestWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "QuietSetters.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"

namespace ffill::test {

ElementTestWindow::ElementTestWindow() : SharedWindow(QStringLiteral("/elemtest_choices.html"))
{
    server->addEchoPage();
}

void ElementTestWindow::start()
{
    SharedWindow::start();
    ui->showActive();
    FFill& window = w();
    if (window.CmbParams->count() < 2) {
        const QSignalBlocker blocker(window.CmbParams);
        window.CmbParams->clear();
        window.CmbParams->addItems({QStringLiteral("p0"), QStringLiteral("p1")});
    }
}

bool ElementTestWindow::load(const QString& path)
{
    FFill& window = w();
    window.WBBrowser->navigate(server->url(path));
    const bool loaded = pageWait(*window.WBBrowser, 15, 0)
        && window.WBBrowser->locationUrl() == server->url(path);
    window.PageBrowser = window.WBBrowser;
    window.PageDocument = PageDocument(window.WBBrowser);
    server->clearRequests();
    return loaded;
}

void ElementTestWindow::setEntries(ElementKind kind, const QStringList& entries, int index,
                                   const QStringList& items)
{
    fillKindList(w(), kind, entries, items);
    selectKindItem(w(), kind, index);
}

void ElementTestWindow::setOptions(const QStringList& items, const QString& text)
{
    QComboBox* combo = w().CmbList;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(text);
}

void ElementTestWindow::setSite(int site, int param)
{
    setSiteQuietly(w(), site, param);
}

JsResult ElementTestWindow::page(const QString& function, const QJsonArray& args)
{
    return w().WBBrowser->call({}, function, args);
}

QString ElementTestWindow::valueOf(const QString& id)
{
    return page(QStringLiteral("getValue"), {Locator::byId(id)}).value.toString();
}

bool ElementTestWindow::checked(const QString& id)
{
    return page(QStringLiteral("getChecked"), {Locator::byId(id)}).value.toBool();
}

void ElementTestWindow::settle()
{
    FFill& window = w();
    window.NavigationStarted = false;
    setSite(0, 0);
    window.CmdConfirm->setEnabled(false);
    // Tests of the external browser mode leave the window minimised; trusted clicks need it
    // shown.
    if (window.isMinimized())
        ui->showActive();
    server->clearRules();
    server->addEchoPage();
    SharedWindow::settle();
}

} // namespace ffill::test
