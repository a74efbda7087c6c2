#include "script_editor/SelectCascade.h"

#include "page_host/PageLocator.h"

namespace ffill {

namespace {

QJsonArray setValueStep(const QJsonObject& element, const QString& value)
{
    return QJsonArray{QStringLiteral("setValue"), QJsonArray{element, value}};
}

QJsonArray onchangeStep(const QJsonObject& element)
{
    return QJsonArray{QStringLiteral("callOnchange"), QJsonArray{element}};
}

// The page's n-th select (from 0).
QJsonObject selectAt(int n)
{
    return Locator::byTag(QStringLiteral("SELECT"), n);
}

QJsonArray siteTwoSteps(const CascadeInput& input)
{
    static const char* const ids[] = {"zy_city", "zy_qu", "jiedaomingchengGrage4_id_select2",
                                      "jiedaomingchengGrage5_id_select2"};
    if (input.listIndex < 1 || input.listIndex > 4 || !input.matched)
        return {};
    const QJsonObject target = Locator::byId(QLatin1String(ids[input.listIndex - 1]));
    return {setValueStep(target, input.matchedValue), onchangeStep(target)};
}

QJsonArray siteThreeSteps(const CascadeInput& input)
{
    const QString position = QString::number(input.chosenPosition);
    switch (input.listIndex) {
    case 1: {
        const QJsonObject steam = Locator::byId(QStringLiteral("steam"));
        return {setValueStep(steam, position), onchangeStep(steam)};
    }
    case 2:
        return {onchangeStep(selectAt(2)),
                setValueStep(Locator::byId(QStringLiteral("cityteam")), position)};
    case 3: {
        const QJsonObject areateam = Locator::byId(QStringLiteral("areateam"));
        return {setValueStep(areateam, position), onchangeStep(areateam), onchangeStep(selectAt(3))};
    }
    case 12: {
        const QJsonObject city = Locator::byId(QStringLiteral("city"));
        return {setValueStep(city, position), onchangeStep(city)};
    }
    default:
        return {};
    }
}

} // namespace

QJsonArray cascadeSteps(const CascadeInput& input)
{
    switch (input.site) {
    case 2: return siteTwoSteps(input);
    case 3: return siteThreeSteps(input);
    default: return {};
    }
}

} // namespace ffill
