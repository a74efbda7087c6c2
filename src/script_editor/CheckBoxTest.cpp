// The check-box test: clicks the box (a check box of the entry's id or name: a hidden input
// that a framework writes before it under the same name is passed over) and records its state in CheckTestResult ("是" checked,
// "否" not). A box that cannot be clicked (missing, or a name several boxes share) records
// nothing, so CheckTestResult keeps the result of the last box that was clicked.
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

#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/PageScan.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
const QString kStagVol = QStringLiteral("stag_vol");

// Clicks the box and, when the click went through, records its state.
void clickAndRecord(FFill& w, const PageDocument& document, const QJsonObject& box)
{
    if (!document.call(QStringLiteral("click"), QJsonArray{box}).ok)
        return;
    const JsResult checked = document.call(QStringLiteral("getChecked"), QJsonArray{box});
    if (checked.ok)
        w.CheckTestResult = checked.value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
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

void runEmbedded(FFill& w, const ElementTestContext& test)
{
    if (test.ordinalEntry) {
        clickAndRecord(w, listedDocument(w), Locator::byTag(kInput, test.ordinal));
        return;
    }
    const int site = w.CmbCustm->currentIndex();
    // Check boxes alone: a framework's hidden input of the same name is no box to click.
    const QJsonObject box = Locator::ofKind(Locator::byKey(kInput, test.lookupText), Locator::kCheckKind);

    if (site == 7) {
        if (w.CmbParams->currentIndex() != 0)
            return;
        const QString itemText = w.List3->item(test.listIndex)->text();
        if (itemText.compare(kStagVol, Qt::CaseInsensitive) == 0) {
            const int n = stagVolPosition(w.List3);
            if (n >= 0)
                clickAndRecord(w, w.PageDocument,
                               Locator::member(Locator::ofKind(Locator::byKey(kInput, kStagVol), Locator::kCheckKind), n));
            return;
        }
        clickAndRecord(w, w.PageDocument, box);
        return;
    }

    // A box of a unique name is clicked here; a shared name is a group, which cannot be.
    clickAndRecord(w, w.PageDocument, box);
    if (site == 3) {
        w.StagVolOrdinal = qint16(distanceFromFirstOfSameText(w.List3));
        // Only a group has members: a unique box is not clicked a second time.
        clickAndRecord(w, w.PageDocument, Locator::member(box, w.StagVolOrdinal));
    }
}

} // namespace

TestEnd runCheckBoxTest(FFill& w, const ElementTestContext& test)
{
    // The series detection comes first, also when the box is then not found.
    w.pageScan->DetectRecordSeries(w.List3, w.CheckEntriesJoined);

    if (!test.external) {
        runEmbedded(w, test);
        return TestEnd::Completed;
    }
    return runInExternalWindows(w, [&](PageBrowser& window) {
        const QJsonObject box = test.ordinalEntry ? Locator::byTag(kInput, test.ordinal)
                                                  : Locator::ofKind(Locator::byKey(kInput, test.secondPiece),
                                                                    Locator::kCheckKind);
        clickAndRecord(w, w.PageDocument.inBrowser(&window), box);
        return true;
    });
}

} // namespace ffill
