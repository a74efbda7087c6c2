#include "page_scan/SiteScanRules.h"

#include <cmath>
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "common/Dispatcher.h"
#include "common/LegacyText.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_host/SiteLoginRules.h"
#include "page_scan/ElementEntries.h"
#include "page_scan/FormScan.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

struct DistrictFamily {
    QLatin1String setting;  // the literal attribute setting of the family's first select
    const char* prefix;
};

const DistrictFamily kDistrictFamilies[] = {
    {QLatin1String("id=nat_district1"), "nat_district"},
    {QLatin1String("id=house_district1"), "house_district"},
    {QLatin1String("id=district1"), "district"},
};

const QStringList kWifiSelects = {QStringLiteral("jiedaomingchengGrage4_id_select2"),
                                  QStringLiteral("jiedaomingchengGrage5_id_select2")};
const QString kVolunteerQuestion = QStringLiteral("questionOne");
const QString kNavigation = QStringLiteral("nav_org");
const QString kVoidLink = QStringLiteral("javascript:void(0);");
// Site 4's form lies in frame 3 of the page.
constexpr int kSiteFourFormFrame = 3;

class VolunteerDistricts : public ScanSiteRules {
public:
    QStringList selectAdditions(const QString& lowerTagText) const override
    {
        return volunteerDistrictAdditions(lowerTagText);
    }
};

// Appends site-fixed select ids to List4 and the joined select entries; as with the scan's
// own items, the list that receives them is enabled. A select the scan listed already (the
// scan lists a select that the page hides by an inline style) is not listed twice.
void addFixedSelects(FFill& w, const QStringList& ids)
{
    const QSignalBlocker blocker(w.List4);
    for (const QString& id : ids) {
        const QString entry = QStringLiteral("id=") + id;
        if (splitEntries(w.SelectEntriesJoined).contains(entry))
            continue;
        w.SelectEntriesJoined += entry + QLatin1Char('\t');
        w.List4->addItem(id);
    }
    w.List4->setEnabled(true);
}

bool firstStation(const FFill& w)
{
    return w.CmbParams->currentIndex() == 0;
}

} // namespace

QStringList volunteerDistrictAdditions(const QString& lowerTagText)
{
    for (const DistrictFamily& family : kDistrictFamilies) {
        if (!containsAttributeText(lowerTagText, family.setting))
            continue;
        QStringList ids;
        for (int n = 2; n <= 4; ++n)
            ids << QLatin1String(family.prefix) + QString::number(n);
        return ids;
    }
    return {};
}

qint32 siteOneRecordCount(const QString& text)
{
    // After "共：" (without it, from the second character), before "人", after the first ">".
    const qsizetype total = text.indexOf(QStringLiteral("共："));
    QString rest = total >= 0 ? text.mid(total + 2) : text.mid(1);
    const qsizetype person = rest.indexOf(QStringLiteral("人"));
    if (person >= 0)
        rest = rest.left(person);
    const qsizetype tagEnd = rest.indexOf(QLatin1Char('>'));
    const double number = leadingNumber(tagEnd >= 0 ? rest.mid(tagEnd + 1) : rest);
    // The default rounding mode takes halves to the even neighbour.
    const double rounded = std::nearbyint(number);
    if (!(rounded >= double(std::numeric_limits<qint32>::min()) && rounded <= double(std::numeric_limits<qint32>::max())))
        return 0;
    return qint32(rounded);
}

int registrationLinkOrdinal(const QJsonArray& qualifyingLinks, int linkCount)
{
    for (const QJsonValue& link : qualifyingLinks) {
        const QJsonObject o = link.toObject();
        if (o.value(QStringLiteral("href")).toString().toLower() == kVoidLink)
            return o.value(QStringLiteral("index")).toInt();
    }
    return linkCount;
}

const ScanSiteRules* SiteScanRules::scanRules(const FFill& w, int site) const
{
    static const VolunteerDistricts districts;
    return site == kVolunteerSite && firstStation(w) ? &districts : nullptr;
}

void SiteScanRules::afterScan(FFill& w, int site)
{
    switch (site) {
    case kWifiCheckSite:
        addFixedSelects(w, kWifiSelects);
        break;
    case kProvincialVolunteerSite:
        addFixedSelects(w, {kVolunteerQuestion});
        break;
    case kIdLoginSite:
        Dispatcher::setChecked(w.ChFrames, true);
        w.PageDocument = PageDocument(w.PageBrowser, {kSiteFourFormFrame});
        break;
    default:
        break;
    }
}

void SiteScanRules::readRecordCount(FFill& w, int site, const QString& scannedText)
{
    if (site != kFrameLoginSite)
        return;
    const JsResult html = w.PageDocument.call(QStringLiteral("documentHtml"));
    w.MultiRecordMax = siteOneRecordCount(html.ok ? html.value.toString() : scannedText);
    Dispatcher::setChecked(w.ChMul, true);
    Dispatcher::setText(w.TRange, QStringLiteral("1-") + QString::number(w.MultiRecordMax));
}

void SiteScanRules::atEnd(FFill& w, int site)
{
    if (site != kVolunteerSite)
        return;
    PageDocument(w.PageBrowser).call(QStringLiteral("disableElement"), {Locator::byId(kNavigation), true});
    if (!firstStation(w))
        return;
    const JsResult links = w.PageDocument.call(
        QStringLiteral("elementsByHtml"), {QStringLiteral("A"), QJsonArray{kRegistrationLinkText}, kLinkHtmlLimit});
    const JsResult count = w.PageDocument.call(QStringLiteral("tagCount"), {QStringLiteral("A")});
    w.SubmitLinkOrdinal = registrationLinkOrdinal(links.ok ? links.value.toArray() : QJsonArray{},
                                                  count.ok ? count.value.toInt() : 0);
    // Without a qualifying link the ordinal ends at the number of links and nothing is listed.
    if (!links.ok || !count.ok || w.SubmitLinkOrdinal >= count.value.toInt())
        return;
    // The entry arrays are already made: the link's item takes the index of the array's
    // trailing empty element; its ordinal and key go into the joined copy only.
    w.SubmitEntriesJoined += QString::number(w.SubmitLinkOrdinal) + QStringLiteral("\ta\t");
    const QSignalBlocker blocker(w.List5);
    w.List5->addItem(LabelSubmit + QString::number(w.SubmitLinkOrdinal));
    w.List5->setEnabled(true);
    // A page whose only submit element is the link has an array without elements: the link's
    // item gets its empty element, so that it can be tested and confirmed like any item.
    while (w.SubmitEntries.size() < w.List5->count())
        w.SubmitEntries.append(QString());
}

} // namespace ffill
