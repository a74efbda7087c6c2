#pragma once
// Handlers of the customised target sites: the site combo CmbCustm, the site parameter combo
// CmbParams, and the volunteer default texts that the site-7 support shares.
#include <QObject>

#include "common/Dispatcher.h"
#include "sites/VolunteerDefaults.h"

namespace ffill {

class FFill;

class Sites : public QObject {
    Q_OBJECT
public:
    explicit Sites(FFill& window);

    // Runs whenever CmbCustm's list index is set, by the user or by the program.
    void CmbCustm_Click();
    // Runs whenever CmbParams' list index is set; acts only on the user's own choice.
    void CmbParams_Click();

    // The volunteer default texts (SetBuiltinVolDefaults gives them their start values).
    VolunteerDefaults Vol;

private:
    bool isUserChoice() const;
    FFill& w;
};

} // namespace ffill
