#include "page_host/SiteLoginRules.h"

#include <QJsonObject>

namespace ffill {

QList<PageElementInfo> pageElementInfos(const QJsonArray& elementsOfTag)
{
    QList<PageElementInfo> out;
    out.reserve(elementsOfTag.size());
    for (const QJsonValue& value : elementsOfTag) {
        const QJsonObject o = value.toObject();
        const QJsonObject attributes = o.value(QStringLiteral("attributes")).toObject();
        out.append({o.value(QStringLiteral("tagName")).toString(), attributes.value(QStringLiteral("id")).toString(),
                    attributes.value(QStringLiteral("name")).toString()});
    }
    return out;
}

QList<SiteOneAction> siteOneLoginActions(const QList<PageElementInfo>& elements, bool clickLogin)
{
    QList<SiteOneAction> actions;
    for (int i = kSiteOneFirstPosition; i < elements.size(); ++i) {
        const PageElementInfo& e = elements[i];
        if (e.tagName.compare(QLatin1String("input"), Qt::CaseInsensitive) == 0) {
            const QString id = e.id.toLower();
            if (id == QLatin1String("tbpwd")) {
                actions.append({i, SiteOneStep::Password});
            } else if (id == QLatin1String("tbuser")) {
                actions.append({i, SiteOneStep::User});
            } else if (id == QLatin1String("imagebuttonlogin")) {
                if (!clickLogin)
                    break;
                actions.append({i, SiteOneStep::Login});
            }
        } else if (e.name.toLower() == QLatin1String("dropdownlisttype")) {
            actions.append({i, SiteOneStep::Role});
        }
    }
    return actions;
}

int usableRegistrationLink(const QJsonArray& qualifyingLinks)
{
    if (qualifyingLinks.isEmpty())
        return 0;
    return qualifyingLinks.last().toObject().value(QStringLiteral("index")).toInt();
}

SiteFiveOutcome siteFiveOutcome(const QString& address, const QString& authorisationAddress,
                                const QString& serviceAddress)
{
    const QString lower = address.toLower();
    if (!authorisationAddress.isEmpty() && lower.contains(authorisationAddress.toLower()))
        return SiteFiveOutcome::NotLoggedIn;
    if (lower.contains(QLatin1String("error=invalid_client")))
        return SiteFiveOutcome::Refused;
    if (!serviceAddress.isEmpty() && lower.contains(serviceAddress.toLower()))
        return SiteFiveOutcome::LoggedIn;
    return SiteFiveOutcome::Waiting;
}

} // namespace ffill
