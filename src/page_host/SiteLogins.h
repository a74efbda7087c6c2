#pragma once
// The steps of the customised sites when their page is opened: logins, the document the lists
// work on, and the locking of navigation links. The open command and the address pick call
// them at fixed points; a site without steps passes through unchanged.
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

private:
    [[maybe_unused]] FFill& w;
};

} // namespace ffill
