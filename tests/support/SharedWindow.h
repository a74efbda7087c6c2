#pragma once
// One main window with a loopback server of its own, opened on a fixture page: the window the
// tests of a program (or of a suite) share, since a window with its browser takes seconds to
// start. A folder's harness derives from it and adds what its tests need:
//
//   struct ScanWindow : SharedWindow {
//       static ScanWindow& get() { return sharedWindow<ScanWindow>(); }
//       ScanWindow() : SharedWindow(QStringLiteral("/scan_form.html")) {}
//       void settle() override;   // its own quiet state, then SharedWindow::settle()
//   };
#include <functional>

#include <QString>

#include "main_window/FFill.h"
#include "support/LoopbackServer.h"
#include "support/ProgramWide.h"
#include "support/QStringPrinting.h"
#include "support/UiDriver.h"

namespace ffill::test {

class SharedWindow {
public:
    // Further options of the driver, which may name the server's pages.
    using Options = std::function<void(UiOptions& options, const LoopbackServer& server)>;

    // Starts the server and makes the driver; the first preset address is the server's page
    // `presetPath` (when given, else the bundled demo form). The window is not started yet.
    explicit SharedWindow(const QString& presetPath, const Options& options = {});
    virtual ~SharedWindow();
    SharedWindow(const SharedWindow&) = delete;
    SharedWindow& operator=(const SharedWindow&) = delete;

    LoopbackServer* server = nullptr;
    UiDriver* ui = nullptr;
    FFill& w() { return ui->window(); }
    QString url(const QString& path) const { return server->url(path); }

    // Runs the window's start-up (Form_Load).
    virtual void start();
    // A quiet window for the next test: no run flags, the generic site, the embedded browser
    // (the external box unticked, its handler not run), nothing traced, no answers left over.
    virtual void settle();

    // Sets the address combo's text as the program does and presses CmdOpen.
    void open(const QString& address);
};

// The one W of this test program: made and started on first use, removed after the last test;
// settled for the calling test every time.
template <class W>
W& sharedWindow()
{
    W& window = programWide<W>([] {
        W* made = new W;
        made->start();
        return made;
    });
    window.settle();
    return window;
}

} // namespace ffill::test
