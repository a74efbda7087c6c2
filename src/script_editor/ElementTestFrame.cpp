#include "script_editor/ElementTestFrame.h"

#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "page_scan/KindParts.h"
#include "script_editor/ElementTests.h"
#include "script_editor/ScriptEditor.h"

namespace ffill {

namespace {

ExternalWindowLister& windowLister()
{
    static ExternalWindowLister lister;
    return lister;
}

TestEnd runKindTest(FFill& w, const ElementTestContext& test)
{
    switch (test.kind) {
    case ElementKind::Text: return runTextFieldTest(w, test);
    case ElementKind::Radio: return runRadioTest(w, test);
    case ElementKind::Check: return runCheckBoxTest(w, test);
    case ElementKind::Select: return runSelectTest(w, test);
    case ElementKind::Submit: return runSubmitTest(w, test);
    case ElementKind::File: return runFileFieldTest(w, test);
    }
    return TestEnd::Abandoned;
}

// Waits, with events flowing, until the window is neither busy nor short of "complete"; a
// window that never gets there is taken as it is after kExternalBusyWaitMs.
void waitWhileBusy(PageBrowser& window)
{
    QPointer<PageBrowser> alive(&window);
    waitUntil([&] { return !alive || (!alive->isBusy() && alive->readyState() == 4); },
              kExternalBusyWaitMs);
}

} // namespace

bool isOrdinalKey(ElementKind kind, const QString& key)
{
    switch (kind) {
    case ElementKind::Text:
        return key == QLatin1String("input") || key == QLatin1String("textarea");
    case ElementKind::Radio:
        return false;
    case ElementKind::Check:
    case ElementKind::File:
        return key == QLatin1String("input");
    case ElementKind::Select:
        return key == QLatin1String("order");
    case ElementKind::Submit:
        return key == QLatin1String("button") || key == QLatin1String("input");
    }
    return false;
}

std::optional<ElementTestContext> readTestContext(FFill& w, ElementKind kind)
{
    const KindParts parts = kindParts(w, kind);
    QListWidget* list = parts.list;
    const QStringList& entries = *parts.entries;
    const int index = list ? list->currentRow() : -1;
    if (index < 0 || index >= list->count() || index >= entries.size())
        return std::nullopt;

    ElementTestContext test;
    test.kind = kind;
    test.listIndex = index;
    test.entry = entries[index];
    test.key = entryKey(test.entry);
    test.secondPiece = entrySecondPiece(test.entry);
    test.lookupText = entryLookupText(test.entry);
    test.ordinal = entryOrdinal(test.entry);
    test.ordinalEntry = isOrdinalKey(kind, test.key);
    test.external = isExternalMode(w);
    return test;
}

PageDocument topDocument(const FFill& w)
{
    return PageDocument(w.PageBrowser);
}

PageDocument embeddedDocument(const FFill& w, const ElementTestContext& test)
{
    return test.ordinalEntry ? topDocument(w) : w.PageDocument;
}

void minimiseMainWindow(FFill& w)
{
    w.setWindowState((w.windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

std::optional<TestEnd> runElementTest(FFill& w, ElementKind kind)
{
    w.ActiveList = qint16(static_cast<int>(kind));
    const std::optional<ElementTestContext> test = readTestContext(w, kind);
    // Without a selected item there is no element to test: nothing happens, and CmdConfirm is
    // left as it was.
    if (!test)
        return std::nullopt;

    const TestEnd end = runKindTest(w, *test);
    switch (end) {
    case TestEnd::Completed:
        w.CmdConfirm->setEnabled(true);
        if (test->external)
            minimiseMainWindow(w);
        break;
    case TestEnd::WindowNotFound:
        minimiseMainWindow(w);
        Messages::beep();
        break;
    case TestEnd::Abandoned:
        break;
    case TestEnd::Untestable:
        w.CmdConfirm->setEnabled(false);
        break;
    }
    return end;
}

// ---- External-window search ----------------------------------------------------------------

void setExternalWindowLister(ExternalWindowLister lister)
{
    windowLister() = std::move(lister);
}

QList<PageBrowser*> externalWindows(FFill& w)
{
    return windowLister() ? windowLister()(w) : QList<PageBrowser*>();
}

bool isTargetAddress(const QString& address, const QString& targetUrlPrefix,
                     const QString& comboText)
{
    if (likeMatch(address, targetUrlPrefix + QLatin1Char('*')))
        return true;
    // As the old text search did: an empty address contains nothing, every other address
    // contains the empty text.
    return !address.isEmpty() && address.contains(comboText);
}

bool searchExternalWindow(FFill& w, const ExternalWindowAction& action, SearchPolicy policy,
                          int limitMs)
{
    minimiseMainWindow(w);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool found = false;
        const QList<PageBrowser*> windows = externalWindows(w);
        for (PageBrowser* candidate : windows) {
            QPointer<PageBrowser> window(candidate);
            if (!window || !window->isAlive())
                continue;
            waitWhileBusy(*window);
            if (!window)
                continue;
            if (!isTargetAddress(window->locationUrl(), w.TargetUrlPrefix,
                                 w.CmbUrls ? w.CmbUrls->currentText() : QString()))
                continue;
            w.PageBrowser = window;
            if (action(*window))
                found = true;
            if (found && policy == SearchPolicy::FirstMatch)
                break;
        }
        if (found)
            return true;
        if (clock.elapsed() > limitMs || shutdownRequested())
            return false;
        WaitSeconds(kExternalPassPauseMs / 1000.0);
    }
}

TestEnd runInExternalWindows(FFill& w, const ExternalWindowAction& action, SearchPolicy policy)
{
    return searchExternalWindow(w, action, policy) ? TestEnd::Completed : TestEnd::WindowNotFound;
}

// ---- Handlers ------------------------------------------------------------------------------

void ScriptEditor::wireElementTests()
{
    Dispatcher::connectClick(w.CmdTest, [this](Origin origin) { CmdTest_Click(origin); });
    const QList<QPair<QListWidget*, void (ScriptEditor::*)()>> lists = {
        {w.List1, &ScriptEditor::List1_DblClick}, {w.List2, &ScriptEditor::List2_DblClick},
        {w.List3, &ScriptEditor::List3_DblClick}, {w.List4, &ScriptEditor::List4_DblClick},
        {w.List5, &ScriptEditor::List5_DblClick}, {w.List6, &ScriptEditor::List6_DblClick},
    };
    for (const auto& [list, handler] : lists) {
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, handler = handler] { (this->*handler)(); });
    }
    wireFileChoiceCommand(w);
}

void ScriptEditor::CmdTest_Click(Origin origin)
{
    if (w.FillRunning && (origin == Origin::User || Dispatcher::isUserAction(w.CmdTest))) {
        Messages::beep();
        return;
    }
    std::optional<TestEnd> end;
    if (w.ActiveList >= 1 && w.ActiveList <= ElementKindCount)
        end = runElementTest(w, ElementKind(w.ActiveList));
    if (end != TestEnd::Untestable)
        w.CmdConfirm->setEnabled(true);
}

void ScriptEditor::List1_DblClick() { runElementTest(w, ElementKind::Text); }
void ScriptEditor::List2_DblClick() { runElementTest(w, ElementKind::Radio); }
void ScriptEditor::List3_DblClick() { runElementTest(w, ElementKind::Check); }
void ScriptEditor::List4_DblClick() { runElementTest(w, ElementKind::Select); }
void ScriptEditor::List5_DblClick() { runElementTest(w, ElementKind::Submit); }
void ScriptEditor::List6_DblClick() { runElementTest(w, ElementKind::File); }

} // namespace ffill
