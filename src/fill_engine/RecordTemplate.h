#pragma once
// The names of a multi-record page. Such a page repeats its form elements once per record, and
// the names of the repeated elements differ only in a number that counts the records (score1,
// score2, ... or list1_item3, list2_item3, ...). A record template is such a name with that
// number replaced by "###"; the element of record k is the template with k in its place.
//
// Plain functions on texts, without a page or a window.
#include <optional>

#include <QList>
#include <QString>

namespace ffill {

// The mark that stands for the record number in a template.
inline const QString kRecordMark = QStringLiteral("###");

// A maximal run of decimal digits in a name: its 0-based position (UTF-16 offset), its length
// and its text.
struct DigitGroup {
    qsizetype position = 0;
    qsizetype length = 0;
    QString text;
};

// The digit groups of a name, left to right.
QList<DigitGroup> digitGroups(const QString& name);

// The name with the group replaced by "###" (every other character, other digits included,
// stays as it is).
QString templateAt(const QString& name, const DigitGroup& group);

// The template with its first "###" replaced by the decimal text of `record`.
QString withRecordOnce(const QString& recordTemplate, qint64 record);
// The template with every "###" replaced by the decimal text of `record`.
QString withRecordEverywhere(const QString& recordTemplate, qint64 record);

// The record range of a script row: "<first>-<last>" in decimal digits and nothing else.
// `lastText` keeps the last number as written (leading zeros included), as the status line and
// the neighbour test read it.
struct RecordRange {
    qint64 first = 0;
    qint64 last = 0;
    QString lastText;

    // The worksheet row of record `record` when the first record lies in `firstRecordRow`.
    qint64 sheetRowOf(qint64 record, qint64 firstRecordRow) const { return firstRecordRow + (record - first); }
};

// The range of a ColRange text; nothing when it is not two numbers joined by "-" (or a number
// does not fit 32 bits), so that such a row is passed over.
std::optional<RecordRange> parseRecordRange(const QString& text);

// The number of the neighbouring record of a digit group: one less when the group's text is the
// range's last number as written, else one more. Nothing when the group's number is too long
// to count with.
std::optional<qint64> neighbourNumber(const QString& groupText, const QString& rangeLastText);

// The 0-based group index that the text of the group-position box names: the text read as a
// number, minus 1, rounded to the nearest whole number (a half to the even one). Nothing when
// the text is no number.
std::optional<int> groupIndexOf(const QString& positionText);

// The name with the digits at its very end removed ("sex1" -> "sex", "photo" -> "photo").
QString rowBaseName(const QString& ident);

} // namespace ffill
