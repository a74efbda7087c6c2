#pragma once
// Handlers of the page host: the open command, the address combo and the browser buttons
// back, refresh and stop. The open command throws away what described the previous page (the
// page reset), loads the address into the page browser, waits for it within a fixed bound,
// remembers the address for the rest of the run and sets the frame spinner's range.
#include <QObject>

#include "common/Dispatcher.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageReset.h"
#include "page_host/SiteLogins.h"

namespace ffill {

class FFill;
class BrowserEvents;

class PageHost : public QObject {
    Q_OBJECT
public:
    explicit PageHost(FFill& window);

    // The open command. While a fill or try-fill runs it only beeps (a press from the program
    // too); otherwise: page reset, navigation, page wait, address history, site steps, frame
    // spinner.
    void CmdOpen_Click(Origin origin = Origin::Code);
    // Every change of the address text, typed or set by the program.
    void CmbUrls_Change();
    // A pick in the address combo (or its list index set by the program): opens the page,
    // then resets the frame and external-browser options.
    void CmbUrls_Click(Origin origin = Origin::Code);
    // A key typed in the address combo (13 = Enter presses CmdOpen); the key goes on unchanged.
    void CmbUrls_KeyPress(int keyAscii);
    void CmdBack_Click(Origin origin = Origin::Code);
    void CmdRefresh_Click(Origin origin = Origin::Code);
    void CmdStop_Click(Origin origin = Origin::Code);
    // "多框架型": multi-frame mode follows the box (ticked or greyed counts as on).
    void ChFrames_Click();
    // "不打开网页": ticking it unticks the auto-submit box, whose handler then runs.
    void ChNoOpen_Click();
    // "外置IE": the switch to the external browser window. Ticked (or on site 5): after the
    // warning, the external browser is started again on the address (unless "不打开网页" is
    // ticked), the page state is reset and the main window docks as a strip at the bottom of
    // the screen. Unticked: page commands go to the embedded browser again, the window is
    // maximised and "不打开网页" ticked.
    void ChIE_Click();
    // The site that is always worked on externally was left: unless "外置IE" keeps the external
    // mode, page commands go to the embedded browser again; the main window takes the form the
    // switch gives the mode now in force (docked, or full screen with the embedded browser).
    void leaveExternalOnlySite();

    // Throws away everything that described the previous page: element lists and their
    // joined entry copies (the entry arrays stay), the script grid unless kept, the record row
    // pointer, editing options and run commands. The open command, the switch to the external
    // browser and the form initialisation each pass their variant.
    void resetPageAndScript(const PageReset& variant = PageReset::forOpen());

    ExternalMode& externalMode() { return external_; }
    SiteLogins& siteLogins() { return siteLogins_; }
    BrowserEvents* browserEvents() const { return events_; }

    // The limit of the open command's page wait, in seconds.
    static constexpr double kOpenWaitSeconds = 10.0;

private:
    bool busy() const;
    void bindEmbeddedBrowser();
    void openInEmbeddedBrowser(int site);
    void rememberAddress();
    void setFrameSpinner(int site);

    FFill& w;
    ExternalMode external_;
    SiteLogins siteLogins_;
    BrowserEvents* events_ = nullptr;
};

} // namespace ffill
