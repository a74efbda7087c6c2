#include "fill_engine/SubmitTarget.h"

#include <optional>

#include "fill_engine/PageFillCalls.h"
#include "fill_engine/RowElements.h"
#include "page_host/PageLocator.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

const QString kSelectionMissing = QStringLiteral("未选择");

SubmitTarget target(SubmitTarget::Document document, const QJsonObject& locator)
{
    SubmitTarget t;
    t.document = document;
    t.locator = locator;
    return t;
}

// What a row clicks whatever its ordinal: nothing without a key (the site-7 submit row of the
// other stations), the element of its id or name in the listed frame (RowElements.h: a control
// of a submit row's kind, never the form that has the button's name for its id; of several, the
// one in the record's form, shown and enabled); nullopt when its key and ordinal decide.
std::optional<SubmitTarget> targetByKey(const SubmitRowCells* row, const QJsonArray& anchors)
{
    if (!row || row->keyType.isEmpty())
        return SubmitTarget{};
    if (keyedByIdOrName(row->keyType))
        return target(SubmitTarget::Document::Top,
                      keyedControl(row->keyType, row->ident, Locator::kSubmitKind, anchors));
    return std::nullopt;
}

} // namespace

int submitRowOf(const QStringList& kinds)
{
    for (int i = int(kinds.size()) - 1; i >= 0; --i) {
        if (kinds[i] == kSubmitRowKind)
            return i + 1;
    }
    return -1;
}

SubmitTarget embeddedSubmitTarget(const SubmitRowCells* row, int site, int siteParam,
                                  const QString& previousReason, const QJsonArray& anchors)
{
    if (const std::optional<SubmitTarget> keyed = targetByKey(row, anchors))
        return *keyed;
    const int n = pagefill::indexOf(row->ordinal);
    if (row->keyType == QLatin1String("A")) {
        if (site == kVolunteerSite && siteParam != 0)
            return {};
        if (site == kVolunteerSite && previousReason.contains(kSelectionMissing)) {
            SubmitTarget t;
            t.document = SubmitTarget::Document::Listed;
            t.registrationLink = true;
            return t;
        }
        return target(SubmitTarget::Document::Listed, Locator::byTag(QStringLiteral("A"), n));
    }
    if (row->keyType == QLatin1String("button"))
        return target(SubmitTarget::Document::Listed, Locator::byTag(QStringLiteral("BUTTON"), n));
    return target(SubmitTarget::Document::Listed, Locator::byTag(QStringLiteral("INPUT"), n));
}

SubmitTarget externalSubmitTarget(const SubmitRowCells* row, const QJsonArray& anchors)
{
    if (const std::optional<SubmitTarget> keyed = targetByKey(row, anchors))
        return *keyed;
    const int n = pagefill::indexOf(row->ordinal);
    const QString tag = row->keyType == QLatin1String("button") ? QStringLiteral("BUTTON") : QStringLiteral("INPUT");
    return target(SubmitTarget::Document::Top, Locator::byTag(tag, n));
}

} // namespace ffill
