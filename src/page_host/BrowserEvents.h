#pragma once
// The embedded browser's events, as the main window uses them:
//  - every navigation (of the page or a frame), every pop-up request, every end of a load and
//    every completed document (the page or a frame) empties CmdInit's Tag: the element lists
//    no longer describe the page on screen;
//  - a navigation or pop-up request sets NavigationStarted;
//  - a completed document shows PageBrowser's title and address in panels 5 and 6 of SB;
//  - a pop-up opens no window: its address goes to PageBrowser (the embedded browser, or the
//    external window, in which case the embedded browser is blanked); one without an address
//    of its own (a window a script opens to write or post into) loads nothing. A form the
//    watched submit click posts into another window is kept in the page by the page-access
//    library, so that its post keeps its body;
//  - when PageBrowser can no longer be reached at the start of a load, WB takes its place.
// The handlers act on PageBrowser, not on the view that raised the event. They are short and
// never wait; the page's script errors show nothing.
#include <QObject>
#include <QUrl>

namespace ffill {

class FFill;

class BrowserEvents : public QObject {
    Q_OBJECT
public:
    // Connects to the events of the window's embedded browser.
    explicit BrowserEvents(FFill& window);

    void WB_BeforeNavigate2();
    void WB_NewWindow2();
    void WB_DownloadBegin();
    void WB_DownloadComplete();
    void WB_DocumentComplete();
    void Web_V_NewWindow(const QUrl& url);

private:
    FFill& w;
};

} // namespace ffill
