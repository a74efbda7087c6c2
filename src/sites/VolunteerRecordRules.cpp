#include "sites/VolunteerRecordRules.h"

#include <QHash>

#include "common/LegacyText.h"
#include "script_editor/ScriptGrid.h"
#include "sites/VolunteerChecks.h"

namespace ffill {

namespace {

const QString kYes = QStringLiteral("是");
const QString kFemale = QStringLiteral("女");
const QString kMale = QStringLiteral("男");
const QString kCorrectIt = QStringLiteral("！请纠正！");
constexpr int kRequiredBoxRow = 9;

struct Check {
    int kind;             // CheckVolunteerField kind; -1: none
    bool blankIsBad;
    const char* message;  // what the user is told
};

const QHash<QString, Check>& checks()
{
    static const QHash<QString, Check> table = {
        {QStringLiteral("login_name"), {kVolUserName, true,
            "用户名非法(8-20字符，必须包含数字、字母，不区分大小写，且以字母开头，可使用短划线_)！请纠正！"}},
        {QStringLiteral("login_pass"), {kVolPassword, true, "密码非法(8-20字符，必须包含数字、字母)！请纠正！"}},
        {QStringLiteral("login_email"), {kVolEmail, true, "电子邮箱非法！请纠正！"}},
        {QStringLiteral("vol_true_name"), {kVolName, true, "姓名非法！请纠正！"}},
        {QStringLiteral("vol_cert_number"), {kVolIdNumber, true, "证件号码非法！请纠正！"}},
        {QStringLiteral("login_mobile"), {kVolMobile, true, "手机号非法！请纠正！"}},
        {QStringLiteral("vol_phone"), {kVolPhone, false, "电话号码非法！请纠正！"}},
        {QStringLiteral("vol_address"), {-1, true, "地址不能为空！请纠正！"}},
    };
    return table;
}

// The default text each defaulted field takes when the record leaves it blank.
const QString* defaultFor(const VolunteerDefaults& vol, const QString& ident)
{
    const QHash<QString, const QString*> table = {
        {QStringLiteral("vol_cert_type"), &vol.VolIdType},
        {QStringLiteral("vol_nationality"), &vol.VolCountry},
        {QStringLiteral("vol_political"), &vol.VolPolitical},
        {QStringLiteral("vol_ethnicity"), &vol.VolEthnic},
        {QStringLiteral("nat_district1"), &vol.VolBirthFrom},
        {QStringLiteral("nat_district2"), &vol.VolNative2},
        {QStringLiteral("nat_district3"), &vol.VolNative3},
        {QStringLiteral("nat_district4"), &vol.VolNative4},
        {QStringLiteral("house_district1"), &vol.VolHouse},
        {QStringLiteral("house_district2"), &vol.VolHouse2},
        {QStringLiteral("house_district3"), &vol.VolHouse3},
        {QStringLiteral("house_district4"), &vol.VolHouse4},
        {QStringLiteral("district1"), &vol.VolWork},
        {QStringLiteral("district2"), &vol.VolWork2},
        {QStringLiteral("district3"), &vol.VolWork3},
        {QStringLiteral("district4"), &vol.VolWork4},
        {QStringLiteral("vol_edu_degree"), &vol.VolEduDegree},
        {QStringLiteral("vol_public_flag"), &vol.VolInvite},
        {QStringLiteral("vol_job_title"), &vol.VolJob},
    };
    return table.value(ident, nullptr);
}

bool isDateRow(const QString& ident)
{
    return ident == QLatin1String("vol_reg_year") || ident == QLatin1String("vol_reg_month")
           || ident == QLatin1String("vol_reg_day");
}

// The date-of-birth text of a date row from an ID number of 18 or 15 characters (a 15-character
// number carries a two-digit year of the 1900s); null for any other length.
QString birthDatePart(const QString& ident, const QString& id)
{
    const bool longId = id.size() == 18;
    if (!longId && id.size() != 15)
        return QString();
    if (ident == QLatin1String("vol_reg_year"))
        return (longId ? id.mid(6, 4) : QStringLiteral("19") + id.mid(6, 2)) + QStringLiteral("年");
    if (ident == QLatin1String("vol_reg_month"))
        return id.mid(longId ? 10 : 8, 2) + QStringLiteral("月");
    return id.mid(longId ? 12 : 10, 2) + QStringLiteral("日");
}

} // namespace

VolunteerRecordRules::VolunteerRecordRules(const VolunteerDefaults& vol, VolunteerPerson& person, QString& failReason)
    : vol_(vol), person_(person), failReason_(failReason)
{
}

void VolunteerRecordRules::startRecord()
{
    failedIdent_.clear();
    nameLastChar_.clear();
    idNumber_.clear();
    genderRow_ = -1;
    dateRows_.clear();
    stagVolBlanks_ = 0;
    firstStypeRow_ = -1;
    stypeBlanks_ = 0;
}

bool VolunteerRecordRules::checkRow(const QString& ident, const QString& value, bool blank)
{
    const Check check = checks().value(ident);
    if (ident == QLatin1String("vol_true_name")) {
        nameLastChar_ = value.right(1);
        person_.VolTrueName = value;
    } else if (ident == QLatin1String("login_name")) {
        person_.VolUserName = value;
    } else if (ident == QLatin1String("vol_cert_number")) {
        idNumber_ = value;
    }
    QString reason;
    const bool passed = check.kind < 0 || CheckVolunteerField(value, check.kind, reason);
    if (ident == QLatin1String("vol_cert_number"))
        person_.VolIdNumber = value;
    if (passed && !(check.blankIsBad && blank))
        return true;
    // Every bad value carries a reason, so that the record is listed as failed and never filled:
    // a blank value that its check lets through (a name of two blanks, an empty address) gets
    // the message's own words.
    if (reason.isEmpty()) {
        reason = QString::fromUtf8(check.message);
        reason.chop(kCorrectIt.size());
    }
    failReason_ = reason;
    failedIdent_ = ident;
    return false;
}

bool VolunteerRecordRules::applyToRow(ScriptGrid& grid, int scriptRow, QString& value)
{
    const QString ident = grid.TextMatrix(scriptRow, ColIdent);
    const bool blank = trimBlanks(value).isEmpty();

    if (checks().contains(ident))
        return checkRow(ident, value, blank);

    if (ident == QLatin1String("gender")) {
        if (blank) {
            genderRow_ = scriptRow;
            // Before the name row the name's character is empty, which every text contains.
            const bool female = !vol_.FemaleNameChars.isEmpty() && vol_.FemaleNameChars.contains(nameLastChar_);
            value = female ? kFemale : vol_.VolSex;
        }
        return true;
    }
    if (const QString* text = defaultFor(vol_, ident)) {
        if (blank)
            value = *text;
        return true;
    }
    if (isDateRow(ident)) {
        // Written after the last row, from this record's own ID number wherever its row is.
        dateRows_ << qMakePair(scriptRow, ident);
        return true;
    }
    if (ident == QLatin1String("stag_vol")) {
        if (blank && ++stagVolBlanks_ == kRequiredBoxRow)
            value = kYes;
        return true;
    }
    if (ident.contains(QLatin1String("stype_"))) {
        if (firstStypeRow_ < 0)
            firstStypeRow_ = scriptRow;
        if (blank && ++stypeBlanks_ == kRequiredBoxRow)
            grid.SetTextMatrix(firstStypeRow_, ColValue, kYes);
        return true;
    }
    return true;
}

void VolunteerRecordRules::finishRecord(ScriptGrid& grid)
{
    for (const auto& [row, ident] : dateRows_) {
        const QString part = birthDatePart(ident, idNumber_);
        if (!part.isNull())
            grid.SetTextMatrix(row, ColValue, part);
    }
    // The ID number's second-to-last digit: odd for men, even for women. It replaces only the
    // guess of a gender the record left blank.
    if (genderRow_ >= 0 && (idNumber_.size() == 18 || idNumber_.size() == 15)) {
        const int digit = int(leadingNumber(idNumber_.mid(idNumber_.size() - 2, 1)));
        grid.SetTextMatrix(genderRow_, ColValue, digit % 2 ? kMale : kFemale);
    }
}

QString volunteerBadValueMessage(const QString& ident)
{
    const auto it = checks().constFind(ident);
    return it == checks().constEnd() ? QString() : QString::fromUtf8(it->message);
}

} // namespace ffill
