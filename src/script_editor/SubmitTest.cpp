// The submit-element test: presses the submit or login element and waits, up to 10 seconds,
// for the page that follows (a page still loading then is stopped).
//
// An element named by id or name is pressed as an INPUT first and, only when that started no
// navigation, as a BUTTON of the same name. A click announces its navigation a little after
// it returned, so each page wait first gives the browser a short grace to start loading; a
// submitting INPUT is therefore never followed by a second press.
//
// On customised site 7 (first parameter) the registration link found by the form scan is
// pressed instead, whatever item is selected; with another parameter nothing is pressed.
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>

#include "common/Waits.h"
#include "main_window/FFill.h"
#include "fill_engine/FormAnchors.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
const QString kButton = QStringLiteral("BUTTON");
constexpr double kSubmitWaitSeconds = 10.0;
// External windows: a press counts as having done nothing when the wait after it was shorter
// than this, the number of browser windows stayed the same and the window never loaded.
constexpr qint64 kExternalFallbackMs = 500;

bool press(const PageDocument& document, const QJsonObject& element)
{
    return document.call(QStringLiteral("click"), QJsonArray{element}).ok;
}

void waitForPage(PageBrowser* browser)
{
    if (browser)
        pageWait(*browser, kSubmitWaitSeconds);
}

// The number of page windows of the external browser, counted as 0 below two.
int externalInstanceCount(FFill& w)
{
    const int count = int(externalWindows(w).size());
    return count >= 2 ? count : 0;
}

// A press on an external window and the page wait after it: whether the window started
// loading (busy within the grace, or another address afterwards) and how long the wait took.
struct ExternalPress {
    bool loaded = false;
    qint64 elapsedMs = 0;
};

ExternalPress pressAndWait(PageBrowser& window, const FramePath& frame, const QJsonObject& element)
{
    QPointer<PageBrowser> alive(&window);
    const QString addressBefore = window.locationUrl();
    press(PageDocument(&window, frame), element);
    QElapsedTimer clock;
    clock.start();
    ExternalPress result;
    result.loaded = waitUntil([&] { return !alive || alive->isBusy(); }, kPageWaitGraceMs, 10);
    if (alive)
        pageWait(*alive, kSubmitWaitSeconds - clock.elapsed() / 1000.0, 0);
    result.elapsedMs = clock.elapsed();
    result.loaded = result.loaded || !alive || alive->locationUrl() != addressBefore;
    return result;
}

// The INPUT at the index first, whatever the key; the BUTTON at the same index only when the
// first press did nothing visible.
void externalPress(FFill& w, PageBrowser& window, const ElementTestContext& test)
{
    const auto at = [&](const QString& tag) {
        return test.ordinalEntry ? Locator::byTag(tag, test.ordinal)
                                 : Locator::ofKind(Locator::byKey(tag, test.secondPiece), Locator::kSubmitKind);
    };
    QPointer<PageBrowser> alive(&window);
    const int before = externalInstanceCount(w);
    const ExternalPress first = pressAndWait(window, w.PageDocument.frame(), at(kInput));
    const int after = externalInstanceCount(w);
    if (alive && before == after && first.elapsedMs < kExternalFallbackMs && !first.loaded)
        pressAndWait(*alive, w.PageDocument.frame(), at(kButton));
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
    } else if (test.external) {
        end = runInExternalWindows(w, [&](PageBrowser& window) {
            externalPress(w, window, test);
            return true;
        });
    } else if (test.ordinalEntry) {
        const QString tag = test.key == QLatin1String("button") ? kButton : kInput;
        press(listedDocument(w), Locator::byTag(tag, test.ordinal));
        waitForPage(w.PageBrowser);
    } else {
        // Submit entries carry no confirm mark: the name is all the text after the first "=".
        const QString name = test.entry.mid(test.entry.indexOf(QLatin1Char('=')) + 1);
        const QJsonArray near = formAnchors(*w.MS);
        press(w.PageDocument, Locator::ofKind(Locator::byKey(kInput, name), Locator::kSubmitKind, near));
        waitForPage(w.PageBrowser);
        if (!w.NavigationStarted) {
            press(w.PageDocument, Locator::ofKind(Locator::byKey(kButton, name), Locator::kSubmitKind, near));
            waitForPage(w.PageBrowser);
        }
    }

    if (end == TestEnd::Completed)
        w.NavigationStarted = false;
    return end;
}

} // namespace ffill
