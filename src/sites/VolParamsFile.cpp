#include "sites/VolParamsFile.h"

#include <QDir>
#include <QRegularExpression>

#include "common/LegacyText.h"

namespace ffill {

QString volParamsPath(const QString& dataDir, const QString& code)
{
    return QDir(dataDir).filePath(QStringLiteral("VolParams") + code + QStringLiteral(".ini"));
}

QStringList encodeVolParams(const QList<VolParamsValue>& values)
{
    QStringList lines;
    for (const VolParamsValue& v : values)
        lines << (v.index >= 0 ? QStringLiteral(" %1 ").arg(v.index) : v.text);
    return lines;
}

VolParamsLine decodeVolParamsLine(const QString& line)
{
    const QString trimmed = trimBlanks(line);
    static const QRegularExpression wholeNumber(QStringLiteral(R"(^[-+]?\d{1,9}$)"));
    if (wholeNumber.match(trimmed).hasMatch())
        return {true, trimmed.toInt(), trimmed};
    return {false, 0, trimmed};
}

} // namespace ffill
