#pragma once
// The shared main window of the page-scan tests (see support/SharedWindow.h). Its first preset
// address is /scan_form.html, which start-up opens.
#include <QString>

#include "support/SharedWindow.h"

namespace ffill::test {

struct ScanWindow : SharedWindow {
    static ScanWindow& get() { return sharedWindow<ScanWindow>(); }
    ScanWindow();

    // A quiet window for the next test: no run flags, the generic site, the frame and update
    // options off, an empty script, nothing traced.
    void settle() override;
    // A real left click on item `row` of a list (the list takes the focus first).
    void clickItem(const QString& list, int row);
};

} // namespace ffill::test
