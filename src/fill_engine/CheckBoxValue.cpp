#include "fill_engine/CheckBoxValue.h"

#include <QStringList>

namespace ffill {

bool checkBoxValueTicks(const QString& value)
{
    // Compared without the blanks around them, in compatibility forms (full width "Ｎ" is "N")
    // and without case.
    static const QStringList kNo = {
        // Words.
        QStringLiteral("否"), QStringLiteral("不"), QStringLiteral("不是"), QStringLiteral("非"),
        QStringLiteral("无"), QStringLiteral("没有"), QStringLiteral("假"), QStringLiteral("错"),
        QStringLiteral("未"), QStringLiteral("no"), QStringLiteral("false"), QStringLiteral("off"),
        // Letters and digits.
        QStringLiteral("n"), QStringLiteral("f"), QStringLiteral("0"),
        // Marks: multiplication sign, ballot and multiplication x's, cross mark.
        QStringLiteral("×"), QStringLiteral("✕"), QStringLiteral("✖"), QStringLiteral("✗"),
        QStringLiteral("✘"), QStringLiteral("❌"), QStringLiteral("╳"),
    };
    const QString text = value.normalized(QString::NormalizationForm_KC).trimmed();
    return !text.isEmpty() && !kNo.contains(text, Qt::CaseInsensitive);
}

} // namespace ffill
