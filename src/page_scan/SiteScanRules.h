#pragma once
// The rules of the customised target sites in the form initialisation: what some sites add to
// the element lists, the document the lists describe on site 4, the record count read from the
// page of site 1 and the registration link of site 7. The rules that apply follow the site
// chosen at the time of each initialisation, so nothing of an earlier site stays in force.
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include "page_scan/FormInitSiteRules.h"

namespace ffill {

// Site 7, first station: the further district selects listed right after a select whose tag
// text (lower case) holds id=nat_district1, id=house_district1 or id=district1, bare or
// double-quoted as a browser writes it (the first family that matches wins).
QStringList volunteerDistrictAdditions(const QString& lowerTagText);

// Site 1: the record count in a page text: the number after "共：" (behind the last opening
// tag before "人"), read from its start, rounded to a whole number with halves to even.
qint32 siteOneRecordCount(const QString& text);

// Site 7: of the links whose inner HTML is shorter than 200 characters and holds the
// registration text (elementsByHtml "A"), the position of the first whose address in lower
// case is exactly "javascript:void(0);"; `linkCount` (the number of links) when none is.
int registrationLinkOrdinal(const QJsonArray& qualifyingLinks, int linkCount);

class SiteScanRules : public FormInitSiteRules {
public:
    const ScanSiteRules* scanRules(const FFill& w, int site) const override;
    void afterScan(FFill& w, int site) override;
    void readRecordCount(FFill& w, int site, const QString& scannedText) override;
    void atEnd(FFill& w, int site) override;
};

} // namespace ffill
