#pragma once
// The cascading district selects of customised sites 2 and 3: after the select test has set
// the tested select (embedded browser, id or name entry), one more select of the cascade,
// found by its fixed id, takes a value and the page's change handlers run.
//
//   site 2, List4 items 1-4: "zy_city", "zy_qu", "jiedaomingchengGrage4_id_select2",
//     "jiedaomingchengGrage5_id_select2" take the matching option's value, then their own
//     change handler runs. Nothing happens when no option matched: a district the user never
//     chose is not written.
//   site 3, by CmbList's chosen position (-1 for a typed text that is no item):
//     item 1  "steam":    value, then its own handler;
//     item 2  "cityteam": the handler of the page's third select first, then the value;
//     item 3  "areateam": value, its own handler, then the handler of the fourth select;
//     item 12 "city":     value, then its own handler.
// Every other item and every other site has no cascade.
#include <QJsonArray>
#include <QString>

namespace ffill {

struct CascadeInput {
    int site = 0;            // list index of CmbCustm
    int listIndex = -1;      // the tested item of List4
    bool matched = false;    // an option's text equalled the chosen text
    QString matchedValue;    // that option's value
    int chosenPosition = -1; // CmbList's position of the chosen text
};

// The steps for the page-access library's "batch" function ([[name, args], ...]), in order;
// empty when there is no cascade.
QJsonArray cascadeSteps(const CascadeInput& input);

} // namespace ffill
