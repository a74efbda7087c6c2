#pragma once
// The external browser mode: pages that the embedded browser cannot handle are worked on in a
// separate browser window, which the open command finds (or starts) and binds as PageBrowser.
namespace ffill {

class FFill;

class ExternalMode {
public:
    explicit ExternalMode(FFill& window) : w(window) {}

    // In force while ChIE is ticked or customised site 5 is chosen.
    bool inForce() const;

    // Finds the window that shows the target page and binds it; with `reopen` the browser is
    // started again first. Answers whether a window was found.
    bool OpenExternalIePage(int site, bool reopen);

private:
    FFill& w;
};

} // namespace ffill
