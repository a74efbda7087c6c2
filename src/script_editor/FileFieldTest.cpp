// The file-field test: clicks the file field as the user would, so that the browser's file
// chooser opens on the live page.
//
// The browser opens a chooser only for a trusted click, so the field is clicked with a mouse
// click on the view. In the embedded browser the program asks the user for the file and the
// page's chooser is answered with it; the external browser shows its own chooser.
//
// For an id or name entry in the embedded browser the path the field then holds becomes the
// test value TTest: the chosen file with its full path (the page itself shows only
// "C:\fakepath\name"), the earlier file when the user cancelled, or "" when the field holds
// none. Ordinal entries and the external browser leave TTest as it was.
#include <QJsonArray>
#include <QPlainTextEdit>

#include "common/Dispatcher.h"
#include "common/FileDialog.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
// How long the field may take to show the file the chooser was answered with.
constexpr int kChosenFileShowsMs = 2000;

struct FieldFound {
    bool clickable = false;  // one element (a group cannot be clicked)
    bool fileField = false;
};

FieldFound findField(const PageDocument& document, const QJsonObject& field)
{
    FieldFound found;
    const JsResult r = document.call(QStringLiteral("lookup"), QJsonArray{field});
    if (!r.ok)
        return found;
    const QJsonObject d = r.value.toObject();
    found.clickable = d.value(QStringLiteral("kind")).toString() == QLatin1String("element");
    found.fileField = d.value(QStringLiteral("type")).toString() == QLatin1String("file");
    return found;
}

// The path the field holds: the full path of the file chosen for it, else its own value.
JsResult chosenFile(const PageDocument& document, const QJsonObject& field)
{
    return document.call(QStringLiteral("chosenFile"), QJsonArray{field});
}

// Clicks the field in the embedded browser; a file field's chooser is answered with the file
// the user picks now (no file when the user cancels). Answers the file the chooser got, or an
// empty text.
QString clickEmbeddedField(FFill& w, const PageDocument& document, const QJsonObject& field)
{
    const FieldFound found = findField(document, field);
    if (!found.clickable)
        return QString();
    auto* browser = qobject_cast<EmbeddedBrowser*>(document.browser());
    if (!found.fileField || !browser) {
        document.browser()->trustedClick(document.frame(), QJsonArray{field});
        return QString();
    }

    QString chosen = w.TTest->toPlainText();
    if (!FileDialog::showOpen(&w, QString(), QString(), chosen))
        chosen.clear();
    const QString pendingBefore = browser->page()->pendingUploadFile();
    browser->setPendingUploadFile(chosen);
    const bool answered = browser->trustedClick(document.frame(), QJsonArray{field});
    browser->setPendingUploadFile(pendingBefore);
    return answered ? browser->page()->lastChosenFiles().value(0) : QString();
}

} // namespace

TestEnd runFileFieldTest(FFill& w, const ElementTestContext& test)
{
    if (test.external) {
        return runInExternalWindows(w, [&](PageBrowser& window) {
            const QJsonObject field = test.ordinalEntry ? Locator::byTag(kInput, test.ordinal)
                                                        : Locator::byKey(kInput, test.secondPiece);
            window.trustedClick({}, QJsonArray{field});
            return true;
        });
    }

    if (test.ordinalEntry) {
        clickEmbeddedField(w, topDocument(w), Locator::byTag(kInput, test.ordinal));
        return TestEnd::Completed;
    }

    const PageDocument document = w.PageDocument;
    const QJsonObject field = Locator::byKey(kInput, test.lookupText);
    const QString answered = clickEmbeddedField(w, document, field);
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
