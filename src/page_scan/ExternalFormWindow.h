#pragma once
// The form initialisation in external browser mode: the window that shows the target page is
// found again and bound, within a time limit. The browser is started again on the target
// address first only when no window of it serves the target page any more (and never when the
// user opens the page himself); a window that does is read as it stands, in its own tab.
#include <QString>

#include "page_host/PageDocument.h"

namespace ffill {

class FFill;

struct ExternalFormWindow {
    enum class Outcome {
        Found,          // bound in time; pageText and document describe its page
        FoundLate,      // a window was bound, but only after the time limit
        NotFound,       // no window showed the target page within the time limit
        FramedPage,     // the window's page has frames, multi-frame mode off (sites other than 1)
        LoginPage,      // the program's window for the target page shows the site's log-in page
        OtherPage,      // ... or another page, which is no log-in page
    };
    Outcome outcome = Outcome::NotFound;
    QString pageText;
    PageDocument document;
    // The address the window shows (LoginPage, OtherPage).
    QString address;
};

// Restarts the external browser on the target page when no window serves it, and finds the
// window that shows it; on a find, binds PageBrowser and ExternalIE to it.
ExternalFormWindow restartAndFindExternalFormWindow(FFill& w, int site);

} // namespace ffill
