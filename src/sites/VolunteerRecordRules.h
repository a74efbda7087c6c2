#pragma once
// The rules a record of the national volunteer-registration site (first station) passes on its
// way from the workbook into the fill script, keyed by the script row's element name:
//  - checks of the values the site validates: the first bad one ends the load, with its
//    reason in FailReason (the record is then not filled, see the fill command);
//  - defaults for empty fields, from the volunteer defaults window; an empty gender is guessed
//    from the name's last character;
//  - the date of birth from the record's own ID number, and the gender from it when the
//    record leaves it empty;
//  - at least one box of the two required check-box groups ticked.
// "Blank" is empty after removing blanks at both ends; values themselves are never trimmed.
#include <QList>
#include <QPair>
#include <QString>

#include "fill_engine/TryFillRecordLoad.h"
#include "sites/VolunteerDefaults.h"

namespace ffill {

// What the checks keep of the record for the result judgement.
struct VolunteerPerson {
    QString VolTrueName;  // the last "vol_true_name" value checked
    QString VolUserName;  // the last "login_name" value checked
    QString VolIdNumber;  // the last "vol_cert_number" value checked
};

class VolunteerRecordRules : public RecordValueRules {
public:
    VolunteerRecordRules(const VolunteerDefaults& vol, VolunteerPerson& person, QString& failReason);

    void startRecord() override;
    bool applyToRow(ScriptGrid& grid, int scriptRow, QString& value) override;
    void finishRecord(ScriptGrid& grid) override;

    // The element name of the row whose value ended the load; empty when none did.
    QString failedIdent() const { return failedIdent_; }

private:
    // A checked row: false when its value is bad.
    bool checkRow(const QString& ident, const QString& value, bool blank);

    const VolunteerDefaults& vol_;
    VolunteerPerson& person_;
    QString& failReason_;

    QString failedIdent_;
    QString nameLastChar_;
    QString idNumber_;
    int genderRow_ = -1;
    QList<QPair<int, QString>> dateRows_;
    int stagVolBlanks_ = 0;
    int firstStypeRow_ = -1;
    int stypeBlanks_ = 0;
};

// The critical message that tells the user which value of the record is bad ("" for an
// element name without a check).
QString volunteerBadValueMessage(const QString& ident);

} // namespace ffill
