// The file-field test: clicks the file field as the user would, so that the browser's file
// chooser opens on the live page.
//
// The browser opens a chooser only for a trusted click, so the field is scrolled into view and
// clicked with a mouse click on the view (a field beyond the page's scrollable area gets a key
// press instead), or in an external window with a user gesture. The chooser shows the user the
// file dialog; a cancel keeps the file the field held.
//
// For an id or name entry in the embedded browser the path the field then holds becomes the
// test value TTest: the chosen file with its full path (the page itself shows only
// "C:\fakepath\name"), the earlier file when the user cancelled, or "" when the field holds
// none. Ordinal entries and the external browser leave TTest as it was. A field that no click
// can reach (not displayed, invisible, of no size) is reported, and TTest stays as it was.
//
// The field of an id or name entry is the one the run clicks for the row that confirming the
// item writes (RowElements.h). A field the page has not is said in a box, and CmdConfirm stays
// as it was.
#include <QJsonArray>
#include <QPlainTextEdit>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "fill_engine/FormAnchors.h"
#include "fill_engine/RowElements.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "page_host/UnreachableFileField.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
// How long the field may take to show the file the chooser was answered with.
constexpr int kChosenFileShowsMs = 2000;

struct FieldFound {
    bool clickable = false;  // one element (a group cannot be clicked)
    bool fileField = false;
    QString error;           // not clickable: why, as the page answered
};

FieldFound findField(const PageDocument& document, const QJsonObject& field)
{
    FieldFound found;
    const JsResult r = document.call(QStringLiteral("lookup"), QJsonArray{field});
    if (!r.ok) {
        found.error = r.error;
        return found;
    }
    const QJsonObject d = r.value.toObject();
    found.clickable = d.value(QStringLiteral("kind")).toString() == QLatin1String("element");
    found.fileField = d.value(QStringLiteral("type")).toString() == QLatin1String("file");
    if (!found.clickable)
        found.error = QStringLiteral("a group has no such property");
    return found;
}

// The field of an id or name entry as the run finds the row that confirming it writes
// (RowElements.h): file fields alone, in the record's form; an ordinal entry's INPUT at it.
QJsonObject fieldOfItem(FFill& w, const ElementTestContext& test, const QString& key)
{
    if (test.ordinalEntry)
        return Locator::byTag(kInput, test.ordinal);
    return keyedControl(test.key, key, Locator::kFileKind, formAnchorsOf(w));
}

// The path the field holds: the full path of the file chosen for it, else its own value.
JsResult chosenFile(const PageDocument& document, const QJsonObject& field)
{
    return document.call(QStringLiteral("chosenFile"), QJsonArray{field});
}

enum class FieldClick {
    Clicked,
    Missing,      // no single element, or its click failed
    Unreachable,  // a file field that no click can reach (reported to the user)
};

struct FieldClickResult {
    FieldClick click = FieldClick::Missing;
    QString chosen;  // the file a file field's chooser got
    QString error;   // Missing: why, as the page answered
};

// Clicks the field; a file field's chooser asks the user for the file.
FieldClickResult clickField(const PageDocument& document, const QJsonObject& field)
{
    const FieldFound found = findField(document, field);
    if (!found.clickable)
        return {FieldClick::Missing, QString(), found.error};
    auto* browser = qobject_cast<EmbeddedBrowser*>(document.browser());
    // No file is handed over: the user chooses it.
    document.browser()->clearPendingUploadFile();
    const ClickOutcome outcome = document.browser()->trustedClick(document.frame(), QJsonArray{field});
    if (outcome == ClickOutcome::Clicked)
        return {FieldClick::Clicked, found.fileField && browser ? browser->page()->lastChosenFiles().value(0) : QString()};
    if (outcome == ClickOutcome::NotReachable && found.fileField) {
        reportUnreachableFileField();
        return {FieldClick::Unreachable, QString(), QString()};
    }
    return {FieldClick::Missing, QString(),
            outcome == ClickOutcome::NotFound ? QStringLiteral("no element") : QStringLiteral("cannot be clicked")};
}

} // namespace

TestEnd runFileFieldTest(FFill& w, const ElementTestContext& test)
{
    if (test.external) {
        // The window counts as found whatever the click came to.
        FieldClickResult r;
        const TestEnd end = runInExternalWindows(w, [&](PageBrowser& window) {
            r = clickField(w.PageDocument.inBrowser(&window), fieldOfItem(w, test, test.secondPiece));
            return true;
        });
        if (end != TestEnd::Completed)
            return end;
        if (r.click == FieldClick::Missing)
            return reportTestFailure(test, r.error);
        return r.click == FieldClick::Unreachable ? TestEnd::Untestable : TestEnd::Completed;
    }

    // A file field that no click can reach tested nothing: TTest stays as it was.
    const PageDocument document = test.ordinalEntry ? listedDocument(w) : w.PageDocument;
    const QJsonObject field = fieldOfItem(w, test, test.lookupText);
    const FieldClickResult r = clickField(document, field);
    if (r.click == FieldClick::Unreachable)
        return TestEnd::Untestable;
    if (r.click == FieldClick::Missing)
        return reportTestFailure(test, r.error);
    if (test.ordinalEntry)
        return TestEnd::Completed;
    const QString& answered = r.chosen;
    // The field takes the chooser's answer a moment after the chooser returned.
    JsResult held = chosenFile(document, field);
    if (!answered.isEmpty()) {
        waitUntil([&] {
            held = chosenFile(document, field);
            return !held.ok || held.value.toString() == answered;
        }, kChosenFileShowsMs);
    }
    // A field of another type holds no chosen file: its own value stands in.
    if (!held.ok)
        held = document.call(QStringLiteral("getValue"), QJsonArray{field});
    if (held.ok)
        Dispatcher::setText(w.TTest, held.value.toString());
    return TestEnd::Completed;
}

} // namespace ffill
