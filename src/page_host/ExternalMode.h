#pragma once
// The external browser mode: pages that the embedded browser cannot handle are worked on in a
// window of the external browser, which the program starts, finds again by its address and
// binds as PageBrowser (and ExternalIE), while the main window sits as a strip at the bottom of
// the screen.
#include <QRect>
#include <QString>

namespace ffill {

class ExternalBrowser;
class FFill;
class PageBrowser;

// The external browser mode is in force while ChIE is ticked or customised site 5 is chosen.
bool isExternalMode(const FFill& w);

// The window's external browser (its ShellWins), made on first use.
ExternalBrowser& externalBrowserOf(FFill& w);
// The same when it has been made, else nullptr.
ExternalBrowser* startedExternalBrowser(const FFill& w);
// Whether the browser the program started runs.
bool externalBrowserRunning(const FFill& w);
// Whether the configured browser program exists and can be run.
bool externalBrowserInstalled();
// Shows the address combo's text in a new window of the external browser (started when it
// does not run).
void startExternalBrowser(FFill& w);
// Ends the external browser the program started, and one left over from an earlier run.
void endExternalBrowser(FFill& w);

// The folder, in the user's own folder, of the external browser's private profile.
inline const QString kExternalProfileFolder = QStringLiteral("extbrowser");

inline const QString kFramesNotSupported = QStringLiteral("暂未支持多Frames网页，敬请期待或者定制！");
inline const QString kExternalNotOpenedByUser =
    QStringLiteral("你未手动打开/登录目标网页，请手动打开登录目标网页之后再重试！\r\n或者取消 不打开网页 选项");
inline const QString kExternalNetworkFault = QStringLiteral("网络故障，目标网页未能成功打开，请稍后重试！");
// The program's window for the target page shows another page of the site (%1: its address).
inline const QString kExternalLoginPage =
    QStringLiteral("目标网页转到了网站的登录页面，请先在浏览器窗口中登录，然后再初始化表单！\r\n%1");
inline const QString kExternalOtherPage =
    QStringLiteral("目标网页转到了另一网页，请确认网址，或者在浏览器窗口中打开目标网页后重试！\r\n%1");

// The height of the main window docked as a strip (frame included).
int dockedStripHeight(const FFill& w);
// Where the external browser's windows go: the screen's whole width above the docked strip,
// so that they never cover its controls.
QRect externalWindowArea(const FFill& w);
// The status bar's title and address panels show ExternalIE's page.
void showExternalPage(FFill& w);

// Closes the windows of the external browser that the program opened itself and that are now
// bound neither as PageBrowser nor as ExternalIE: run once a new window has been bound, it
// closes the one that window replaced and any the program opened that were never bound, so
// that windows do not pile up over a long run. The user's own windows stay. PageDocument, when
// it was in a window closed here, moves to the bound window.
void closeReplacedWindows(FFill& w);

// The end of a search for the target window that ran past its limit: six beeps; when no window
// was found, the browser asked for the page once more and the message that ChNoOpen chooses.
void externalSearchTimedOut(FFill& w, bool found);

class ExternalMode {
public:
    explicit ExternalMode(FFill& window) : w(window) {}

    bool inForce() const { return isExternalMode(w); }

    // Finds the window that shows the target page and binds it. Without `reopen` the windows
    // are searched once; then (and at once with `reopen`) the browser is started on the address
    // and searched for up to kOpenSearchSeconds. Answers whether a window was found.
    bool OpenExternalIePage(int site, bool reopen);

    // The main window as a strip of its controls at the bottom of the screen (ChIE ticked): the
    // embedded browser is hidden, the strip is kDockedHeight high (more when the controls need
    // more) and its bottom edge lies kDockedBottomGap above the screen's bottom.
    void dockMainWindow();
    // The main window with its embedded browser, filling the screen again (ChIE unticked).
    void undockMainWindow();

    static constexpr int kOpenSearchMs = 10000;
    static constexpr int kTimeoutBeeps = 6;
    // The docked strip: 4005 twips high, its bottom edge 500 twips above the screen's bottom.
    static constexpr int kDockedHeight = 4005 / 15;
    static constexpr int kDockedBottomGap = 500 / 15;

private:
    // The binding of a matching window: PageBrowser and ExternalIE, the site's steps, and the
    // page object that becomes PageDocument.
    void bind(int site, PageBrowser& window);

    FFill& w;
};

} // namespace ffill
