#include "ElementTestWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Waits.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"

namespace ffill::test {

namespace {

ElementTestWindow* instance = nullptr;

class WindowEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!instance)
            return;
        delete instance->ui;
        delete instance->server;
        qunsetenv("FFILL_FILE_ANSWERS");
        delete instance;
        instance = nullptr;
        WaitSeconds(0.2);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

QListWidget* listOf(FFill& w, ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return w.List1;
    case ElementKind::Radio: return w.List2;
    case ElementKind::Check: return w.List3;
    case ElementKind::Select: return w.List4;
    case ElementKind::Submit: return w.List5;
    case ElementKind::File: return w.List6;
    }
    return nullptr;
}

} // namespace

ElementTestWindow& ElementTestWindow::get()
{
    if (!instance) {
        instance = new ElementTestWindow;
        instance->server = new LoopbackServer;
        instance->server->start();
        instance->server->addEchoPage();
        UiOptions options;
        options.presets = {instance->server->url(QStringLiteral("/elemtest_choices.html"))};
        instance->ui = new UiDriver(options);
        instance->fileAnswersPath = instance->ui->tempDir() + QStringLiteral("/file_answers.txt");
        QFile(instance->fileAnswersPath).open(QIODevice::WriteOnly);
        qputenv("FFILL_FILE_ANSWERS", instance->fileAnswersPath.toUtf8());
        instance->ui->start();
        instance->ui->showActive();
        FFill& w = instance->w();
        if (w.CmbParams->count() < 2) {
            const QSignalBlocker blocker(w.CmbParams);
            w.CmbParams->clear();
            w.CmbParams->addItems({QStringLiteral("p0"), QStringLiteral("p1")});
        }
    }
    instance->settle();
    return *instance;
}

bool ElementTestWindow::open(const QString& path)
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
    FFill& window = w();
    QListWidget* list = listOf(window, kind);
    const QSignalBlocker blocker(list);
    list->clear();
    for (int i = 0; i < entries.size(); ++i)
        list->addItem(i < items.size() ? items[i] : entrySecondPiece(entries[i]));
    const QString joined = joinEntries(entries);
    switch (kind) {
    case ElementKind::Text: window.TextEntriesJoined = joined; window.TextEntries = splitEntries(joined); break;
    case ElementKind::Radio: window.RadioEntriesJoined = joined; window.RadioEntries = splitEntries(joined); break;
    case ElementKind::Check: window.CheckEntriesJoined = joined; window.CheckEntries = splitEntries(joined); break;
    case ElementKind::Select: window.SelectEntriesJoined = joined; window.SelectEntries = splitEntries(joined); break;
    case ElementKind::Submit: window.SubmitEntriesJoined = joined; window.SubmitEntries = splitEntries(joined); break;
    case ElementKind::File: window.FileEntriesJoined = joined; window.FileEntries = splitEntries(joined); break;
    }
    list->setCurrentRow(index);
    window.ActiveList = qint16(static_cast<int>(kind));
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
    FFill& window = w();
    const QSignalBlocker siteBlocker(window.CmbCustm);
    const QSignalBlocker paramBlocker(window.CmbParams);
    window.CmbCustm->setCurrentIndex(site);
    window.CmbParams->setCurrentIndex(param);
}

void ElementTestWindow::answerFileDialog(const QString& answer)
{
    QFile file(fileAnswersPath);
    file.open(QIODevice::Append);
    file.write(answer.toUtf8() + '\n');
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
    window.FillRunning = false;
    window.NavigationStarted = false;
    setSite(0, 0);
    {
        const QSignalBlocker blocker(window.ChIE);
        window.ChIE->setChecked(false);
    }
    window.CmdConfirm->setEnabled(false);
    // Tests of the external browser mode leave the window minimised; trusted clicks need it
    // shown.
    if (window.isMinimized())
        ui->showActive();
    server->clearRules();
    server->addEchoPage();
    ui->clearTrace();
}

} // namespace ffill::test
