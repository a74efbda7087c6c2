#pragma once
// The external browser mode: pages that the embedded browser cannot handle are worked on in a
// separate browser window, which the open command finds (or starts) and binds as PageBrowser.
namespace ffill {

class FFill;

// The external browser mode is in force while ChIE is ticked or customised site 5 is chosen.
bool isExternalMode(const FFill& w);

class ExternalMode {
public:
    explicit ExternalMode(FFill& window) : w(window) {}

    bool inForce() const { return isExternalMode(w); }

    // Finds the window that shows the target page and binds it; with `reopen` the browser is
    // started again first. Answers whether a window was found.
    bool OpenExternalIePage(int site, bool reopen);

private:
    FFill& w;
};

} // namespace ffill
