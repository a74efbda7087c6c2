#include "fill_engine/PageFillSelectWalk.h"

namespace ffill {

namespace {
const QString kPlaceholderWord = QStringLiteral("选择");
const QString kFirstWord = QStringLiteral("首项");
const QString kLastWord = QStringLiteral("末项");
const QString kOtherWord = QStringLiteral("其他");
} // namespace

QString withoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

SelectWalk::SelectWalk(QString value, SelectWalkRules rules)
    : value_(std::move(value)), blankFreeValue_(withoutBlanks(value_)), rules_(rules)
{
}

SelectWalk::Step SelectWalk::at(int k, int count, const QString& text)
{
    const bool sameText = text == value_ || (rules_.blankFree && withoutBlanks(text) == blankFreeValue_);
    const bool lastOption = k == count - 1;
    Step step;
    if (rules_.volunteerWords &&
        ((!provisional_ && !text.contains(kPlaceholderWord)) ||
         (lastOption && (value_ == kLastWord || value_ == kOtherWord)))) {
        step.chosen = true;
        provisional_ = true;
    } else {
        step.chosen = sameText || (rules_.volunteerWords && value_ == QLatin1Char('0') + text);
    }
    if (!step.chosen)
        return step;
    step.stop = !rules_.walkOn || (value_ == kFirstWord && provisional_) || sameText || lastOption;
    if (step.stop)
        provisional_ = false;
    return step;
}

QList<int> selectChoices(const QStringList& texts, const QString& value, SelectWalkRules rules)
{
    SelectWalk walk(value, rules);
    QList<int> chosen;
    const int count = int(texts.size());
    for (int k = 0; k < count; ++k) {
        const SelectWalk::Step step = walk.at(k, count, texts.at(k));
        if (!step.chosen)
            continue;
        chosen.append(k);
        if (step.stop)
            break;
    }
    return chosen;
}

} // namespace ffill
