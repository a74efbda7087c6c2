#include "sites/VolunteerChecks.h"

#include <QRegularExpression>

#include "common/LegacyText.h"

namespace ffill {

namespace {

bool isLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isDigit(QChar c)
{
    const ushort u = c.unicode();
    return u >= '0' && u <= '9';
}

bool hasLetterAndDigit(const QString& value)
{
    bool letter = false;
    bool digit = false;
    for (const QChar c : value) {
        letter = letter || isLetter(c);
        digit = digit || isDigit(c);
    }
    return letter && digit;
}

bool lengthBetween(const QString& value, int low, int high)
{
    return value.size() >= low && value.size() <= high;
}

// An unanchored search; no Unicode properties, so \d and \w stay ASCII.
bool found(const QString& pattern, const QString& value)
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    return re.match(value).hasMatch();
}

const QString kEmailPattern = QStringLiteral(R"(\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
const QString kIdPattern = QStringLiteral(
    R"([1-9]\d{7}((0\d)|(1[0-2]))(([0|1|2]\d)|3[0-1])\d{3}|[1-9]\d{5}[1-9]\d{3}((0\d)|(1[0-2]))(([0|1|2]\d)|3[0-1])\d{3}([0-9]|X))");
const QString kMobilePattern = QStringLiteral(R"(1\d{10}(?!\d))");
const QString kPhonePattern = QStringLiteral(R"((\d{4}-\d{7}|\d{3}-\d{8})|([1-9]\d{7}))");

const QString kLengthName = QStringLiteral("姓名非法：过长或者过短");
const QString kUserChars = QStringLiteral("用户名非法：含有非法字符");
const QString kUserLength = QStringLiteral("用户名非法：过长或者过短");
const QString kUserMix = QStringLiteral("用户名非法：必须同时含有数字、字母组合");
const QString kPasswordLength = QStringLiteral("密码非法：过长或者过短");
const QString kPasswordMix = QStringLiteral("密码非法：必须同时含有数字、字母组合");

bool checkUserName(const QString& value, QString& reason)
{
    if (value.isEmpty() || !isLetter(value.at(0))) {
        reason = kUserChars;
        return false;
    }
    if (!lengthBetween(value, 8, 20)) {
        reason = kUserLength;
        return false;
    }
    for (const QChar c : value) {
        if (!isLetter(c) && !isDigit(c) && c != QLatin1Char('_')) {
            reason = kUserChars;
            return false;
        }
    }
    if (!hasLetterAndDigit(value)) {
        reason = kUserMix;
        return false;
    }
    return true;
}

} // namespace

bool CheckVolunteerField(const QString& value, int kind, QString& failReason)
{
    failReason.clear();
    switch (kind) {
    case kVolName:
        if (!lengthBetween(value, 2, 20))
            failReason = kLengthName;
        break;
    case kVolUserName:
        checkUserName(value, failReason);
        break;
    case kVolPassword:
        if (!lengthBetween(value, 8, 20))
            failReason = kPasswordLength;
        else if (!hasLetterAndDigit(value))
            failReason = kPasswordMix;
        break;
    case kVolEmail:
        if (!found(kEmailPattern, value))
            failReason = QStringLiteral("非法电子邮箱");
        break;
    case kVolIdNumber:
        if (!found(kIdPattern, value))
            failReason = QStringLiteral("非法证件号码");
        break;
    case kVolMobile:
        if (!found(kMobilePattern, value))
            failReason = QStringLiteral("非法手机号");
        break;
    case kVolPhone:
        if (!trimBlanks(value).isEmpty() && !found(kPhonePattern, value))
            failReason = QStringLiteral("非法电话号码");
        break;
    default:
        break;
    }
    return failReason.isEmpty();
}

} // namespace ffill
