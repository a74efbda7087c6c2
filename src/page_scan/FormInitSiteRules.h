#pragma once
// Where the rules of the customised target sites plug into the form initialisation (the
// program's rules: SiteScanRules.h). Each point is given the site chosen at the time; the
// generic site has no rules, and without rules the initialisation runs the plain scan.
//
// The initialisation asks the rules at four points, in this order:
//   1. scanRules:      rules the scan applies while it runs (further select lists listed right
//                      after a select), or nullptr for none;
//   2. afterScan:      additions to the lists and joined entry copies after the scan, before the
//                      entry arrays are made (also after "no form" was reported);
//   3. readRecordCount: after the entry arrays were made; `scannedText` is the page text as
//                      the scan left it;
//   4. atEnd:          after the frames of the window were enabled again, before List5 is
//                      locked for a script that holds rows.
#include <QString>

namespace ffill {

class FFill;
class ScanSiteRules;

class FormInitSiteRules {
public:
    virtual ~FormInitSiteRules() = default;

    virtual const ScanSiteRules* scanRules(const FFill& w, int site) const = 0;
    virtual void afterScan(FFill& w, int site) = 0;
    virtual void readRecordCount(FFill& w, int site, const QString& scannedText) = 0;
    virtual void atEnd(FFill& w, int site) = 0;
};

} // namespace ffill
