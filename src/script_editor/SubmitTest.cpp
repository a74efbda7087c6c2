// The submit-element test: presses the submit or login element and waits, up to 10 seconds,
// for the page that follows (a page still loading then is stopped).
//
// The element pressed is the one the submit command presses for the row that confirming the
// item writes (SubmitTarget.h): by id or name the submit control of that key in the record's
// form, shown and enabled; by ordinal the BUTTON or INPUT at it. It is pressed once; a press
// that started nothing is never followed by a press of another element. A press the page could
// not take (no such element on the page) is said in a box, and CmdConfirm stays as it was.
//
// On customised site 7 (first parameter) the registration link found by the form scan is
// pressed instead, whatever item is selected; with another parameter nothing is pressed.
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>

#include "common/Waits.h"
#include "fill_engine/FormAnchors.h"
#include "fill_engine/SubmitTarget.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "script_editor/ElementTests.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

constexpr double kSubmitWaitSeconds = 10.0;

JsResult press(const PageDocument& document, const QJsonObject& element)
{
    return document.call(QStringLiteral("click"), QJsonArray{element});
}

void waitForPage(PageBrowser* browser)
{
    if (browser)
        pageWait(*browser, kSubmitWaitSeconds);
}

// The submit command's click for the row that confirming the tested item writes.
SubmitTarget targetOfItem(FFill& w, const ElementTestContext& test)
{
    const int site = w.CmbCustm->currentIndex();
    const int siteParam = w.CmbParams->currentIndex();
    const QStringList cells = submitRowCells(site, siteParam, test.key, test.secondPiece, w.SubmitLinkOrdinal);
    const SubmitRowCells row{cells.value(1), cells.value(2), cells.value(3)};
    const QJsonArray anchors = formAnchorsOf(w);
    return test.external ? externalSubmitTarget(&row, anchors)
                         : embeddedSubmitTarget(&row, site, siteParam, QString(), anchors);
}

// The press in an external window and the page wait after it. A click announces its
// navigation a little after it returned, so the wait first gives the window a short grace to
// start loading.
JsResult pressAndWait(PageBrowser& window, const FramePath& frame, const QJsonObject& element)
{
    QPointer<PageBrowser> alive(&window);
    const JsResult pressed = press(PageDocument(&window, frame), element);
    QElapsedTimer clock;
    clock.start();
    waitUntil([&] { return !alive || alive->isBusy(); }, kPageWaitGraceMs, 10);
    if (alive)
        pageWait(*alive, kSubmitWaitSeconds - clock.elapsed() / 1000.0, 0);
    return pressed;
}

} // namespace

TestEnd runSubmitTest(FFill& w, const ElementTestContext& test)
{
    w.NavigationStarted = false;
    TestEnd end = TestEnd::Completed;

    if (w.CmbCustm->currentIndex() == 7) {
        if (w.CmbParams->currentIndex() == 0) {
            press(listedDocument(w), Locator::byTag(QStringLiteral("A"), w.SubmitLinkOrdinal));
            waitForPage(w.PageBrowser);
        }
        w.NavigationStarted = false;
        return end;
    }

    const SubmitTarget target = targetOfItem(w, test);
    JsResult pressed;
    if (test.external) {
        end = runInExternalWindows(w, [&](PageBrowser& window) {
            pressed = pressAndWait(window, w.PageDocument.frame(), target.locator);
            return true;
        });
    } else {
        const PageDocument document =
            target.document == SubmitTarget::Document::Top ? listedDocument(w) : w.PageDocument;
        pressed = press(document, target.locator);
        waitForPage(w.PageBrowser);
    }

    if (end == TestEnd::Completed)
        w.NavigationStarted = false;
    if (end == TestEnd::Completed && !pressed.ok)
        return reportTestFailure(test, pressed.error);
    return end;
}

} // namespace ffill
