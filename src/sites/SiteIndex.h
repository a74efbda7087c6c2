#pragma once
// The customised target sites, by their index in the site combo CmbCustm (0 is the generic site).
namespace ffill {

constexpr int kFrameLoginSite = 1;           // login page inside frame 2
constexpr int kProvincialVolunteerSite = 3;  // provincial volunteer registration
constexpr int kIdLoginSite = 4;              // login page inside frame 3
constexpr int kExternalOnlySite = 5;         // always worked on in an external window
constexpr int kPortalSite = 6;               // own address with a query string
constexpr int kVolunteerSite = 7;            // national volunteer registration

} // namespace ffill
