#include "fill_engine/PageFillSiteRules.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {
constexpr int kNationalStagVolLimit = 4;
} // namespace

PageFillSiteRules pageFillSiteRules(int site, int siteParam, bool external)
{
    PageFillSiteRules rules;
    if (external) {
        rules.selectWalk.blankFree = false;
        return rules;
    }
    if (site == kProvincialVolunteerSite) {
        rules.checkBoxAmongSameName = true;
        rules.selectOptionsByTagList = true;
        rules.selectWrite = SelectWrite::Site3Events;
    } else if (site == kVolunteerSite) {
        const bool mainStation = siteParam == 0;
        rules.compactIdTexts = mainStation;
        // Other stations of site 7 match the value exactly and leave the group alone when no
        // member has it (site 7 never falls back to member 0).
        rules.radio = mainStation ? RadioRule::FemaleYes : RadioRule::MatchOnly;
        rules.stagVolTickLimit = mainStation ? kNationalStagVolLimit : -1;
        rules.selectWrite = SelectWrite::ChangeEventById;
        rules.selectWalk.volunteerWords = mainStation;
        rules.unmatchedValueStops = !mainStation;
        rules.selectWalk.walkOn = true;
    }
    // Further rules of the volunteer sites are added here.
    return rules;
}

} // namespace ffill
