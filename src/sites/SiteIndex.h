#pragma once
// The customised target sites, by their index in the site combo CmbCustm (0 is the generic site).
#include <QString>

namespace ffill {

constexpr int kFrameLoginSite = 1;           // login page inside frame 2
constexpr int kWifiCheckSite = 2;            // Wi-Fi check page with two selects added
constexpr int kProvincialVolunteerSite = 3;  // provincial volunteer registration
constexpr int kIdLoginSite = 4;              // login page inside frame 3
constexpr int kExternalOnlySite = 5;         // always worked on in an external window
constexpr int kPortalSite = 6;               // own address with a query string
constexpr int kVolunteerSite = 7;            // national volunteer registration

// The text of the national volunteer site's registration link.
inline const QString kRegistrationLinkText = QStringLiteral("申请成为实名注册志愿者");

} // namespace ffill
