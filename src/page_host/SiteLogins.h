#pragma once
// The steps of the customised sites when their page is opened: logins, the document the lists
// work on, and the locking of navigation links. The open command and the address pick call
// them at fixed points; a site without steps passes through unchanged.
//
// Passwords reach the page only as arguments of the page-access library and are stored only
// in the settings file; no message or trace ever holds one.
#include "page_host/PageDocument.h"

namespace ffill {

class FFill;

class SiteLogins {
public:
    explicit SiteLogins(FFill& window) : w(window) {}

    // After the open command's page wait and history: sites 1 and 4 bind the page's document
    // and log in, site 6 logs in.
    void loginAtOpen(int site);
    // At the end of the open command, for site 7 with the first site parameter: the page's
    // navigation links are locked except the registration link.
    void lockLinksAtOpen();
    // At the end of an address pick on site 1: the main window's presets and the login form.
    void presetsAtAddressPick();
    // When an external window is bound on site 1 or 5: the page object that becomes
    // PageDocument. Site 1 works on frame 2 of the window's page (the page itself when that
    // frame cannot be read); site 5 presses the page's re-login button and follows the login
    // in the window until its address tells the outcome.
    PageDocument atExternalBinding(int site, PageBrowser& window);

    // The limit of the waits after a login click, in seconds; a page still loading then is
    // stopped.
    static constexpr double kLoginWaitSeconds = 10.0;

private:
    // The document that site 1's and 4's steps work on: the external window's in external
    // mode, else the page browser's.
    PageDocument loginDocument() const;
    // Site 1: fills user name, password and role; clicks the login button when asked to.
    void fillSiteOneLogin(const PageDocument& page, bool clickLogin);
    void loginSiteFour(const PageDocument& page);
    void loginSiteSix();
    // Site 6: waits until the user has typed four characters into the verification field.
    // False when the field can no longer be read or the program closes.
    bool waitForVerificationCode(const PageDocument& page);
    // Waits (bounded) for the page that a login click started.
    void waitAfterLoginClick();
    // Site 5: the re-login button at `buttonIndex` among the page's buttons pressed, then the
    // window's address read until it tells the login's outcome (or the window goes).
    void siteFiveLogin(PageBrowser& window, int buttonIndex);

    FFill& w;
};

} // namespace ffill
