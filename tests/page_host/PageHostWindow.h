#pragma once
// One started main window on a loopback page, shared by the page-host tests of this program
// (a window with its browser takes seconds to start). Made on first use, removed after the
// last test. Its first preset address is /open_plain.html; customised site 6 points at the
// same page with the query string "a=1".
#include <QString>

#include "main_window/FFill.h"
#include "support/LoopbackServer.h"
#include "support/UiDriver.h"

namespace ffill::test {

struct PageHostWindow {
    static PageHostWindow& get();

    LoopbackServer* server = nullptr;
    UiDriver* ui = nullptr;
    FFill& w() { return ui->window(); }
    QString url(const QString& path) const { return server->url(path); }

    // Requests for pages recorded since the last settle (the browser's own icon requests
    // do not count).
    int pageRequestCount() const;
    // Sets the address combo's text as the program does and presses CmdOpen.
    void open(const QString& address);
    // A quiet window for the next test: no run flags, the generic site, no special answers
    // of the server, no requests recorded, no events traced.
    void settle();
};

} // namespace ffill::test
