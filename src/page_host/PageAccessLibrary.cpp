#include "page_host/PageAccessLibrary.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

static void loadPageAccessResource()
{
    // The resource lives in a static library; make sure it is registered.
    Q_INIT_RESOURCE(page_access);
}

namespace ffill {

const QString& pageAccessLibrarySource()
{
    // The library's files run inside one function, in this order, sharing their names.
    static const QString source = [] {
        loadPageAccessResource();
        QString text = QStringLiteral("(function () {\n");
        for (const char* name : {"page_access.js", "page_requests.js", "page_answer.js"}) {
            QFile file(QStringLiteral(":/page_host/") + QLatin1String(name));
            if (!file.open(QIODevice::ReadOnly))
                qFatal("%s is missing from the resources", name);
            text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
        return text + QStringLiteral("})();\n");
    }();
    return source;
}

QString jsonLiteral(const QJsonValue& value)
{
    // Wrap in an array so that every kind of value encodes, then cut the brackets.
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    text = text.mid(1, text.size() - 2);
    text.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    text.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return text;
}

QString pageAccessCallSource(const FramePath& frame, const QString& function, const QJsonArray& args,
                             bool withLibrary)
{
    QJsonArray path;
    for (int index : frame)
        path.append(index);
    const QString call = QStringLiteral(
        "(function(a){var L=window.__ffill;"
        "if(!L||typeof L.invoke!=='function')return {ok:false,missing:true};"
        "return L.invoke(a[0],a[1],a[2]);})(%1)")
        .arg(jsonLiteral(QJsonArray{path, function, args}));
    if (!withLibrary)
        return call;
    return pageAccessLibrarySource() + QStringLiteral("\n;") + call;
}

bool pageAccessLibraryMissing(const QVariant& answer)
{
    return answer.typeId() == QMetaType::QVariantMap && answer.toMap().value(QStringLiteral("missing")).toBool();
}

JsResult pageAccessResult(const QVariant& answer)
{
    JsResult result;
    if (answer.typeId() != QMetaType::QVariantMap) {
        result.error = QStringLiteral("no answer from the page");
        return result;
    }
    const QVariantMap map = answer.toMap();
    result.ok = map.value(QStringLiteral("ok")).toBool();
    result.value = QJsonValue::fromVariant(map.value(QStringLiteral("value")));
    result.error = map.value(QStringLiteral("error")).toString();
    if (map.value(QStringLiteral("missing")).toBool())
        result.error = QStringLiteral("the page-access library is missing");
    return result;
}

} // namespace ffill
