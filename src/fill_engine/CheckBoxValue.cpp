#include "fill_engine/CheckBoxValue.h"

#include <QStringList>

namespace ffill {

bool checkBoxValueTicks(const QString& value)
{
    // Compared without the blanks around them and without case.
    static const QStringList kNo = {
        QStringLiteral("否"),  QStringLiteral("不"),  QStringLiteral("不是"),  QStringLiteral("非"),
        QStringLiteral("无"),  QStringLiteral("没有"), QStringLiteral("假"),   QStringLiteral("0"),
        QStringLiteral("n"),   QStringLiteral("no"),  QStringLiteral("false"), QStringLiteral("off"),
    };
    const QString text = value.trimmed();
    return !text.isEmpty() && !kNo.contains(text, Qt::CaseInsensitive);
}

} // namespace ffill
