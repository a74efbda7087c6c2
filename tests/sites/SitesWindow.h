#pragma once
// The shared main window of the site tests (see support/SharedWindow.h): every customised site
// points at a loopback fixture page under /sites/ (site 7 at a host "<station>.localhost"), and
// the program folder holds the sites' template workbooks (plain stand-in files here).
#include <QString>

class QLineEdit;

#include "support/SharedWindow.h"

namespace ffill::test {

struct SitesWindow : SharedWindow {
    static SitesWindow& get() { return sharedWindow<SitesWindow>(); }
    SitesWindow();

    // No special answers of the server but site 7's page, no requests recorded.
    void settle() override;
    void answerRegisterPage();

    // The user picks the site in CmbCustm.
    void chooseSite(int site);
    // Waits until the embedded browser shows a page whose address contains `part` and that
    // has completed loading.
    bool waitForPage(const QString& part, int timeoutMs = 10000);
    // The site-7 address of a station, as the server sees it.
    QString stationUrl(const QString& code) const;
    // The host names of the requests to `path`, in order.
    QStringList hostsOf(const QString& path) const;
};

// The site addresses of a window whose server is `server`.
void pointSitesAt(UiOptions& options, const LoopbackServer& server);
// The user replaces a box's text by typing.
void retype(UiDriver& ui, QLineEdit* box, const QString& text);

} // namespace ffill::test
