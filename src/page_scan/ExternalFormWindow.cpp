#include "page_scan/ExternalFormWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>

#include <optional>

#include "common/Waits.h"
#include "main_window/FFill.h"
#include "page_host/AddressHistory.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageStart.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

constexpr int kSearchMs = 10000;

// A page with a password field is a log-in page.
bool holdsPasswordField(const QString& html)
{
    static const QRegularExpression kPassword(
        QStringLiteral("<input\\b[^>]*\\btype\\s*=\\s*[\"']?password\\b"), QRegularExpression::CaseInsensitiveOption);
    return kPassword.match(html).hasMatch();
}

// The outer HTML of the document element; nothing when it cannot be read.
std::optional<QString> htmlOf(const PageDocument& document)
{
    const JsResult html = document.call(QStringLiteral("documentHtml"));
    if (!html.ok)
        return std::nullopt;
    return html.value.toString();
}

} // namespace

ExternalFormWindow restartAndFindExternalFormWindow(FFill& w, int site)
{
    w.TargetUrlPrefix = w.CmbUrls->currentText();
    // The page is read in the tab that shows it while the browser and that window live: the
    // page keeps there what the user did in it (a log-in kept in the tab's own storage). The
    // browser starts afresh on the address only when no window serves the target page any
    // more (the browser or the window is gone, or shows another page): then the session
    // cookies go over to the new browser, the tab's storage does not. With "不打开网页"
    // ticked the user opens the page himself and the browser is never started here.
    if (!w.ChNoOpen->isChecked() && !hasLiveTargetWindow(w, kExternalReadyWaitMs)) {
        // Only the browser that the program started is ended, never one of the user's; the end
        // waits until it has closed, and the search below until the new window shows up.
        endExternalBrowser(w);
        startExternalBrowser(w);
    }

    ExternalFormWindow found;
    bool framed = false;
    WindowSearchRules rules;
    rules.policy = SearchPolicy::EveryWindow;
    rules.limitMs = kSearchMs;
    const ExternalWindowAction take = [&](PageBrowser& window) {
        // Every matching window of a pass replaces the one before; a framed page ends the
        // search with that pass (it counts as found, so that no further pass runs).
        if (framed)
            return true;
        QPointer<PageBrowser> alive(&window);
        // The form is read as it stands once the page's own start has run (the lists it asks
        // its server for after its load), as the open command reads it.
        if (waitWindowReady(window, kExternalReadyWaitMs) && alive)
            awaitPageStart(window);
        if (!alive)
            return false;
        w.ExternalIE = &window;
        PageDocument document(&window);
        if (site == kFrameLoginSite) {
            const PageDocument frame(&window, {2});
            std::optional<QString> text = htmlOf(frame);
            if (text)
                document = frame;
            else
                text = htmlOf(document);
            found.pageText = text.value_or(QString());
        } else {
            const JsResult frames = document.call(QStringLiteral("frameCount"));
            // In multi-frame mode the initialisation looks for the form in the frames.
            if (frames.ok && frames.value.toInt() > 0 && !w.MultiFrameMode) {
                framed = true;
                return true;
            }
            found.pageText = htmlOf(document).value_or(QString());
        }
        found.document = document;
        return true;
    };
    // The bound window, when it shows the target page, is the one read: the user worked there.
    WindowSearchResult search;
    PageBrowser* bound = w.ExternalIE.data();
    if (bound && bound->isAlive() && !bound->pageGone() && isTargetAddress(bound->locationUrl(), w.TargetUrlPrefix)) {
        w.PageBrowser = bound;
        search.found = take(*bound);
    } else {
        search = searchTargetWindows(w, take, rules);
    }
    if (framed) {
        found.outcome = ExternalFormWindow::Outcome::FramedPage;
    } else if (search.found && w.ExternalIE && !isTargetAddress(w.ExternalIE->locationUrl(), w.TargetUrlPrefix)) {
        // The site answered the program's window with another page: its log-in page, mostly.
        found.address = w.ExternalIE->locationUrl();
        found.outcome = holdsPasswordField(found.pageText) ? ExternalFormWindow::Outcome::LoginPage
                                                           : ExternalFormWindow::Outcome::OtherPage;
    } else if (search.pastLimit) {
        found.outcome = search.found ? ExternalFormWindow::Outcome::FoundLate : ExternalFormWindow::Outcome::NotFound;
    } else {
        found.outcome = ExternalFormWindow::Outcome::Found;
    }
    return found;
}

} // namespace ffill
