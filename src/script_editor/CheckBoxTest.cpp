// The check-box test: clicks the box and records its state in CheckTestResult ("是" checked,
// "否" not). The box of an id or name entry is the one the run ticks for the row that confirming
// the item writes (RowElements.h): a check box of that id or name (a hidden input that a
// framework writes before it under the same name is passed over), in the record's form. A box
// the page has not is said in a box, CmdConfirm stays as it was, and CheckTestResult keeps the
// result of the last box that was clicked.
//
// Site rules, embedded browser, id or name entries:
//  - customised site 7, first parameter: the service-category boxes all bear the name
//    "stag_vol"; an item of that name clicks the box at its position among the list's
//    "stag_vol" items. With another parameter nothing is clicked.
//  - customised site 3: StagVolOrdinal becomes the item's distance in List3 from the first item
//    of the same text; when several boxes share the name, the box at that position is clicked.
#include <QComboBox>
#include <QJsonArray>
#include <QListWidget>

#include "fill_engine/FormAnchors.h"
#include "fill_engine/RowElements.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/PageScan.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
const QString kStagVol = QStringLiteral("stag_vol");

// Clicks the box and, when the click went through, records its state. Answers the click.
JsResult clickAndRecord(FFill& w, const PageDocument& document, const QJsonObject& box)
{
    const JsResult clicked = document.call(QStringLiteral("click"), QJsonArray{box});
    if (!clicked.ok)
        return clicked;
    const JsResult checked = document.call(QStringLiteral("getChecked"), QJsonArray{box});
    if (checked.ok)
        w.CheckTestResult = checked.value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    return clicked;
}

// The box of an id or name entry as the run finds the row that confirming it writes
// (RowElements.h): check boxes alone (a framework's hidden input of the same name is no box),
// in the record's form.
QJsonObject keyedBox(FFill& w, const ElementTestContext& test, const QString& key)
{
    return keyedControl(test.key, key, Locator::kCheckKind, formAnchorsOf(w));
}

// Position of the selected item among the list's items that read exactly "stag_vol", counted
// from the top up to and including the selected item (-1 when none is).
int stagVolPosition(const QListWidget* list)
{
    int n = -1;
    const int selected = list->currentRow();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == kStagVol)
            ++n;
        if (i == selected)
            break;
    }
    return n;
}

// Distance of the selected item from the first item of the same text; 0 when the list has no
// selected item any more (a page dialog during the click lets the user empty the lists).
int distanceFromFirstOfSameText(const QListWidget* list)
{
    const int selected = list->currentRow();
    const QListWidgetItem* item = list->item(selected);
    if (!item)
        return 0;
    const QString text = item->text();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return selected - i;
    }
    return 0;
}

// The click of the embedded browser: its answer (ok when the site's rules click nothing).
JsResult runEmbedded(FFill& w, const ElementTestContext& test)
{
    if (test.ordinalEntry)
        return clickAndRecord(w, listedDocument(w), Locator::byTag(kInput, test.ordinal));
    const int site = w.CmbCustm->currentIndex();
    JsResult nothing;
    nothing.ok = true;

    if (site == 7) {
        if (w.CmbParams->currentIndex() != 0)
            return nothing;
        const QString itemText = w.List3->item(test.listIndex)->text();
        if (itemText.compare(kStagVol, Qt::CaseInsensitive) == 0) {
            const int n = stagVolPosition(w.List3);
            if (n < 0)
                return nothing;
            return clickAndRecord(
                w, w.PageDocument,
                Locator::member(Locator::ofKind(Locator::byKey(kInput, kStagVol), Locator::kCheckKind), n));
        }
        return clickAndRecord(w, w.PageDocument, keyedBox(w, test, test.lookupText));
    }

    if (site == 3) {
        // The boxes of one name are a group: the box at the item's distance from the first item
        // of its text (a unique box is the element itself).
        const QJsonObject box = Locator::ofKind(Locator::byKey(kInput, test.lookupText), Locator::kCheckKind);
        const JsResult first = clickAndRecord(w, w.PageDocument, box);
        w.StagVolOrdinal = qint16(distanceFromFirstOfSameText(w.List3));
        const JsResult member = clickAndRecord(w, w.PageDocument, Locator::member(box, w.StagVolOrdinal));
        return first.ok ? first : member;
    }
    return clickAndRecord(w, w.PageDocument, keyedBox(w, test, test.lookupText));
}

} // namespace

TestEnd runCheckBoxTest(FFill& w, const ElementTestContext& test)
{
    // The series detection comes first, also when the box is then not found.
    w.pageScan->DetectRecordSeries(w.List3, w.CheckEntriesJoined);

    if (!test.external) {
        const JsResult clicked = runEmbedded(w, test);
        return clicked.ok ? TestEnd::Completed : reportTestFailure(test, clicked.error);
    }
    JsResult clicked;
    const TestEnd end = runInExternalWindows(w, [&](PageBrowser& window) {
        const QJsonObject box =
            test.ordinalEntry ? Locator::byTag(kInput, test.ordinal) : keyedBox(w, test, test.secondPiece);
        clicked = clickAndRecord(w, w.PageDocument.inBrowser(&window), box);
        return true;
    });
    return end == TestEnd::Completed && !clicked.ok ? reportTestFailure(test, clicked.error) : end;
}

} // namespace ffill
