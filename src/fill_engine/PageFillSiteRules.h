#pragma once
// What the customised sites change in writing script rows into the page. This is the one
// place where a site's row rules are decided; the steps only follow the flags.
//   site 3 (provincial volunteer site): check boxes addressed among the boxes of the same
//     name; selects get two change events, the option marked selected, and waits, a longer
//     one for the cascading selects.
//   site 7 (national volunteer site): with parameter 0, id text fields without blanks (and
//     their "_repeat" fields), radio groups by "女"/"是", at most four "stag_vol" ticks per
//     record, and the select words "首项", "末项", "其他"; selects by id get a change event
//     and a wait, whatever the parameter.
#include "fill_engine/PageFillSelectWalk.h"

namespace ffill {

enum class RadioRule {
    MatchOrFirst,  // the member whose value is the row's value, else member 0
    MatchOnly,     // the member whose value is the row's value, else none
    FemaleYes,     // member 0 or 1 by "女" / "是" against member 0's value 0 / 1
};

enum class SelectWrite {
    UserChoice,         // the value as the user's choice sets it: then input and change events
    ChangeEventById,    // key "id": the value, a change event, 0.5 s and the ready wait
    Site3Events,        // the value and a change event on the select and on its tag-list
                        // namesake, the option marked selected, 0.5 s, the ready wait and
                        // the cascade wait
};

struct PageFillSiteRules {
    bool compactIdTexts = false;        // id text rows written without blanks, "_repeat" fields too
    RadioRule radio = RadioRule::MatchOrFirst;
    bool checkBoxAmongSameName = false; // the box at ColGroupOrdinal among same-named boxes, R2
    int stagVolTickLimit = -1;          // ticking "stag_vol" rows per pass; -1: no limit
    bool selectOptionsByTagList = false;// option count and empty texts through the tag list
    SelectWrite selectWrite = SelectWrite::UserChoice;
    SelectWalkRules selectWalk;
    // A value (not empty) that matches no option of its select or no member of its radio group,
    // or whose field is missing, stops the record; off where the site's own words choose and
    // its result check submits again a record with a selection left open.
    bool unmatchedValueStops = true;
};

// The rules for a row written on `site` with `siteParam`, embedded or in external mode
// (external mode follows no site rule).
PageFillSiteRules pageFillSiteRules(int site, int siteParam, bool external);

// Site 3: the selects after whose change the page reloads its dependants ("SelectCascadeIds");
// a select whose id in lower case is a part of this text gets the cascade wait.
inline const QString kSelectCascadeIds = QStringLiteral("steam cityteam areateam province city");

} // namespace ffill
