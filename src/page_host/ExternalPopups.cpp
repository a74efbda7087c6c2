#include "page_host/ExternalPopups.h"

#include <QJsonArray>
#include <QJsonObject>

#include "page_host/DevToolsConnection.h"

namespace ffill {

QStringList popupsOf(DevToolsConnection& connection, const QString& opener)
{
    QStringList popups;
    if (opener.isEmpty() || !connection.isOpen())
        return popups;
    const DevToolsAnswer targets = connection.call(QStringLiteral("Target.getTargets"));
    for (const QJsonValue& item : targets.result.value(QStringLiteral("targetInfos")).toArray()) {
        const QJsonObject info = item.toObject();
        if (info.value(QStringLiteral("type")).toString() == QLatin1String("page")
            && info.value(QStringLiteral("openerId")).toString() == opener)
            popups << info.value(QStringLiteral("targetId")).toString();
    }
    return popups;
}

void closePopups(DevToolsConnection& connection, const QStringList& targets)
{
    for (const QString& target : targets) {
        if (connection.isOpen())
            connection.send(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), target}});
    }
}

} // namespace ffill
