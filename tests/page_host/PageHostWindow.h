#pragma once
// The shared main window of the page-host tests (see support/SharedWindow.h). Its first preset
// address is /open_plain.html; customised site 6 points at the same page with the query string
// "a=1".
#include "support/SharedWindow.h"

namespace ffill::test {

struct PageHostWindow : SharedWindow {
    static PageHostWindow& get() { return sharedWindow<PageHostWindow>(); }
    PageHostWindow();

    // Requests for pages recorded since the last settle (the browser's own icon requests
    // do not count).
    int pageRequestCount() const;
    // A quiet window for the next test: no run flags, the generic site, no special answers
    // of the server, no requests recorded, no events traced.
    void settle() override;
};

} // namespace ffill::test
