#include "page_host/PageAccessLibrary.h"

#include <QElapsedTimer>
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
        for (const char* name : {"page_access.js", "page_locator.js", "page_requests.js", "page_answer.js"}) {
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

namespace {

// The number of a call that answers later; 0 for an answer that is there.
qint64 laterCall(const QVariant& answer)
{
    return answer.typeId() == QMetaType::QVariantMap ? answer.toMap().value(QStringLiteral("later")).toLongLong() : 0;
}

QString settleSource(qint64 later)
{
    return QStringLiteral("(function(n){var L=window.__ffill;"
                          "if(!L||typeof L.settle!=='function')return {ok:false,missing:true};"
                          "return L.settle(n);})(%1)")
        .arg(later);
}

} // namespace

JsResult pageAccessCall(const PageScriptRun& run, const std::function<qint64()>& dialogMs, const FramePath& frame,
                        const QString& function, const QJsonArray& args, int timeoutMs)
{
    JsResult failed;
    failed.error = QStringLiteral("no answer from the page within the time limit");
    timeoutMs = qMax(timeoutMs, 1);
    QElapsedTimer clock;
    clock.start();
    const qint64 dialogMsAtStart = dialogMs();
    bool answered = false;
    QVariant answer = run(pageAccessCallSource(frame, function, args, false), timeoutMs, &answered);
    if (answered && pageAccessLibraryMissing(answer))
        answer = run(pageAccessCallSource(frame, function, args, true), timeoutMs, &answered);
    // The page's turn runs between the askings; a page gone meanwhile has no such call.
    for (qint64 later = answered ? laterCall(answer) : 0; later != 0; later = laterCall(answer)) {
        const qint64 left = timeoutMs - (clock.elapsed() - (dialogMs() - dialogMsAtStart));
        if (left <= 0)
            return failed;
        answer = run(settleSource(later), int(left), &answered);
        if (!answered)
            return failed;
    }
    if (!answered)
        return failed;
    return pageAccessResult(answer);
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
