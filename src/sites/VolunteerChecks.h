#pragma once
// The checks of the values that the national volunteer-registration site validates itself:
// a value that would be refused there is caught before it is filled into the page, with the
// reason that goes into the workbook's status column and the failed-records list.
#include <QString>

namespace ffill {

// What CheckVolunteerField checks a value as.
enum VolunteerFieldKind {
    kVolName = 0,       // the person's name: 2 to 20 characters
    kVolUserName = 1,   // login name: a letter first, 8 to 20 of a-z 0-9 _, letters and digits
    kVolPassword = 2,   // 8 to 20 characters with letters and digits
    kVolEmail = 3,
    kVolIdNumber = 4,   // an ID number of 15 or 18 characters
    kVolMobile = 5,     // "1" and ten more digits
    kVolPhone = 6,      // a telephone number, or nothing
};

// True when `value` is acceptable for `kind`; false with the reason in `failReason`, which is
// emptied first and stays empty on success. Any kind outside 0 to 6 is accepted. Lengths count
// UTF-16 units; letters are compared case-insensitively; the patterns search the value (a part
// that matches is enough), with ASCII \d and \w.
bool CheckVolunteerField(const QString& value, int kind, QString& failReason);

} // namespace ffill
