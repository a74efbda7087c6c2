#pragma once
// How a worksheet cell's value becomes the text that the fill script receives.
//
// - Text is taken unchanged (an in-cell line break stays a lone LF).
// - A number is written in general form with up to 15 significant digits, whatever the cell's
//   display format: 13800138000 -> "13800138000", 1.5 -> "1.5", 3 -> "3", 0.00001 -> "1E-05",
//   1234567890123456789 -> "1.23456789012346E+18".
// - A number formatted as a date, time or both is written as "yyyy-MM-dd", "HH:mm:ss" or
//   "yyyy-MM-dd HH:mm:ss": the date alone when the value has no time of day, the time alone when
//   it lies on the workbook's null date (day 0), both otherwise. Seconds are rounded.
// - A number formatted as a truth value is written "True" or "False".
// - An empty cell, an error value or a cell that cannot be read gives "".
#include <QDate>
#include <QString>

namespace ffill {

// The kind of number format a numeric cell carries.
enum class ValueFormat { Number, Date, Time, DateTime, Logical };

QString numberText(double value);
// `serial` counts days from `nullDate` (the workbook's day 0, normally 1899-12-30).
QString dateTimeText(double serial, const QDate& nullDate);
QString cellValueText(double value, ValueFormat format, const QDate& nullDate);

} // namespace ffill
