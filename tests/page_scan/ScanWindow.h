#pragma once
// One started main window on loopback pages, shared by the window tests of the page scan (a
// window with its browser takes seconds to start). Made on first use, removed after the last
// test. Its first preset address is /scan_form.html, which start-up opens.
#include <ostream>

#include <QString>

#include "main_window/FFill.h"
#include "support/LoopbackServer.h"
#include "support/UiDriver.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ffill::test {

struct ScanWindow {
    static ScanWindow& get();

    LoopbackServer* server = nullptr;
    UiDriver* ui = nullptr;
    FFill& w() { return ui->window(); }

    // Sets the address text as the program does and presses CmdOpen.
    void open(const QString& path);
    // A quiet window for the next test: no run flags, the generic site, the frame and update
    // options off, an empty script, nothing traced.
    void settle();
    // A real left click on item `row` of a list (the list takes the focus first).
    void clickItem(const QString& list, int row);
};

} // namespace ffill::test
