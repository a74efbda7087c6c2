#include "script_editor/ElementTestFrame.h"

#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "page_scan/KindParts.h"
#include "script_editor/ElementTestFailure.h"
#include "script_editor/ElementTests.h"
#include "script_editor/ScriptEditor.h"

namespace ffill {

namespace {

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
    return TestEnd::Completed;
}

} // namespace

bool isOrdinalKey(ElementKind kind, const QString& key)
{
    switch (kind) {
    case ElementKind::Text:
        return key == QLatin1String("input") || key == QLatin1String("textarea");
    case ElementKind::Radio:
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
    test.caption = list->item(index)->text();
    test.entry = entries[index];
    test.key = entryKey(test.entry);
    test.secondPiece = entrySecondPiece(test.entry);
    test.lookupText = entryLookupText(test.entry);
    test.ordinal = entryOrdinal(test.entry);
    test.ordinalEntry = isOrdinalKey(kind, test.key);
    test.external = isExternalMode(w);
    return test;
}

PageDocument listedDocument(const FFill& w)
{
    return w.PageDocument.inBrowser(w.PageBrowser);
}

PageDocument embeddedDocument(const FFill& w, const ElementTestContext& test)
{
    return test.ordinalEntry ? listedDocument(w) : w.PageDocument;
}

void minimiseMainWindow(FFill& w)
{
    w.setWindowState((w.windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

TestEnd reportTestFailure(const ElementTestContext& test, const QString& error)
{
    Messages::trace(QStringLiteral("test"), test.entry + QStringLiteral(": ") + error);
    Messages::show(elementTestFailureMessage(test.caption, error), MsgIcon::Critical);
    return TestEnd::Failed;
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
    case TestEnd::Untestable:
        w.CmdConfirm->setEnabled(false);
        break;
    case TestEnd::Failed:
        break;
    }
    return end;
}

// ---- External-window search ----------------------------------------------------------------

bool searchExternalWindow(FFill& w, const ExternalWindowAction& action, SearchPolicy policy,
                          int limitMs)
{
    minimiseMainWindow(w);
    WindowSearchRules rules;
    rules.policy = policy;
    rules.limitMs = limitMs;
    return searchTargetWindows(w, action, rules).found;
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
    if (end != TestEnd::Untestable && end != TestEnd::Failed)
        w.CmdConfirm->setEnabled(true);
}

void ScriptEditor::List1_DblClick() { runElementTest(w, ElementKind::Text); }
void ScriptEditor::List2_DblClick() { runElementTest(w, ElementKind::Radio); }
void ScriptEditor::List3_DblClick() { runElementTest(w, ElementKind::Check); }
void ScriptEditor::List4_DblClick() { runElementTest(w, ElementKind::Select); }
void ScriptEditor::List5_DblClick() { runElementTest(w, ElementKind::Submit); }
void ScriptEditor::List6_DblClick() { runElementTest(w, ElementKind::File); }

} // namespace ffill
