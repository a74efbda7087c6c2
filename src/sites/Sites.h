#pragma once
// Handlers of the customised target sites: the site combo CmbCustm, the station code combo
// CmbParams and the station name combo CmbVol of the national volunteer site, and the volunteer
// default texts that the site-7 support shares.
//
// Choosing a site configures the window for it in one pass: the page address (CmbUrls, then
// locked), the page opening with the site's login, the login boxes, the frame and external
// browser options, two script-grid column widths and, for the two volunteer sites (3 and 7),
// the data-source template on the desktop, the automatic configuration and the page's
// initialisation. The generic entry changes almost nothing.
#include <QObject>

#include "common/Dispatcher.h"
#include "sites/FailedList.h"
#include "sites/VolunteerDefaults.h"
#include "sites/VolunteerRecordRules.h"

class QComboBox;

namespace ffill {

class FFill;

class Sites : public QObject {
    Q_OBJECT
public:
    explicit Sites(FFill& window);

    // Runs whenever CmbCustm's list index is set, by the user or by the program.
    void CmbCustm_Click();
    // Run whenever their list index is set; they act only on the user's own choice in the
    // shown combo, and otherwise only keep the two combos in step.
    void CmbParams_Click(Origin origin = Origin::Code);
    void CmbVol_Click(Origin origin = Origin::Code);

    // The volunteer default texts (SetBuiltinVolDefaults gives them their start values).
    VolunteerDefaults Vol;
    // What the record checks kept of the current volunteer, and the failed-records list.
    VolunteerPerson Person;
    FailedRecordsList FailedList;

    // The limit of site 4's wait for the page its application link opens, in seconds.
    static constexpr double kSiteFourPageWaitSeconds = 60.0;

private:
    void chooseGenericSite();
    void chooseCustomisedSite(int site);
    // Site 7: the two station codes into CmbParams unless it holds them already.
    void setUpStations();
    // Sites 1, 2, 4, 5, 6 after the page was opened.
    void otherSiteSteps(int site);
    // Sites 1 and 4 once their login has moved the page on: the credentials are kept; site 4
    // opens its application page.
    void afterSuccessfulLogin(int site);
    // Sites 3 and 7 after the page was opened.
    void volunteerSiteSteps(int site);
    // The control states every customised site ends with.
    void applySiteControls(int site);
    bool isUserChoice(QComboBox* combo, Origin origin) const;
    // The station code the site address and the templates take: CmbParams' item at CmbVol's
    // index.
    QString chosenStationCode() const;

    // The volunteer defaults window ("志愿者默认设置项"): shown on site 7, hidden on the other
    // sites, unloaded (its edits dropped) when the station changes.
    void showDefaultsWindow();
    void hideDefaultsWindow();
    void unloadDefaultsWindow();

    FFill& w;
    // The site the last choice went to, so that leaving site 5 can be told.
    int chosenSite_ = 0;
};

} // namespace ffill
