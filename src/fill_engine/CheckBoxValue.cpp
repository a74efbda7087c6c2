#include "fill_engine/CheckBoxValue.h"

#include <QRegularExpression>
#include <QStringList>

namespace ffill {

namespace {

// The values that say no, compared whole.
const QStringList kNoValues = {
    // Words.
    QStringLiteral("否"), QStringLiteral("不"), QStringLiteral("不是"), QStringLiteral("非"),
    QStringLiteral("无"), QStringLiteral("没"), QStringLiteral("没有"), QStringLiteral("假"),
    QStringLiteral("错"), QStringLiteral("未"), QStringLiteral("no"), QStringLiteral("false"),
    QStringLiteral("off"),
    // Letters and digits.
    QStringLiteral("n"), QStringLiteral("f"), QStringLiteral("0"),
    // Marks: multiplication sign, ballot and multiplication x's, cross mark.
    QStringLiteral("×"), QStringLiteral("✕"), QStringLiteral("✖"), QStringLiteral("✗"),
    QStringLiteral("✘"), QStringLiteral("❌"), QStringLiteral("╳"),
};

// A word negated: a negation (after an adverb of time or stress: 尚未, 还没, 暂无, 并非, 从未)
// before it, or "no"/"not" as the first English word.
const QRegularExpression kNegatedWord(QStringLiteral("^(?:[尚还暂并从][未不非没无]|[未不非没无].|(?:no|not)\\b)"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::UseUnicodePropertiesOption);

// The words that begin with a negation and say yes: "very", "good", "without error", "without
// objection", "no problem".
const QStringList kYesDespiteNegation = {
    QStringLiteral("非常"), QStringLiteral("不错"), QStringLiteral("无误"), QStringLiteral("无异议"),
    QStringLiteral("没问题"), QStringLiteral("无问题"),
};

bool saysYesDespiteNegation(const QString& text)
{
    for (const QString& yes : kYesDespiteNegation) {
        if (text.startsWith(yes))
            return true;
    }
    return false;
}

} // namespace

bool checkBoxValueTicks(const QString& value)
{
    // Compared without the blanks around them, in compatibility forms (full width "Ｎ" is "N")
    // and without case.
    const QString text = value.normalized(QString::NormalizationForm_KC).trimmed();
    if (text.isEmpty() || kNoValues.contains(text, Qt::CaseInsensitive))
        return false;
    return saysYesDespiteNegation(text) || !kNegatedWord.match(text).hasMatch();
}

} // namespace ffill
