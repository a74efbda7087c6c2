// Conversion of cell values to the text the fill script receives.
#include "data_source/CellText.h"

#include <gtest/gtest.h>

namespace ffill {
namespace {

const QDate kNullDate(1899, 12, 30);

TEST(CellText, NumbersInGeneralFormWithFifteenDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {13800138000.0, "13800138000"},
        {1.5, "1.5"},
        {3, "3"},
        {-2.25, "-2.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {110101199001011234.0, "1.10101199001011E+17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text));
        EXPECT_EQ(cellValueText(c.value, ValueFormat::Number, kNullDate), QString::fromLatin1(c.text));
    }
}

TEST(CellText, DatesTimesAndTruthValues)
{
    const struct {
        double value;
        ValueFormat format;
        QDate nullDate;
        const char* text;
    } cases[] = {
        {45292, ValueFormat::Date, kNullDate, "2024-01-01"},
        {45292.5, ValueFormat::DateTime, kNullDate, "2024-01-01 12:00:00"},
        // A date format shows the time too when the value has one, and the other way round.
        {45292.75, ValueFormat::Date, kNullDate, "2024-01-01 18:00:00"},
        {45292, ValueFormat::DateTime, kNullDate, "2024-01-01"},
        {0.75, ValueFormat::Time, kNullDate, "18:00:00"},
        {0, ValueFormat::Time, kNullDate, "00:00:00"},
        // Seconds are rounded, also across midnight.
        {45292.0 + 3723.4 / 86400.0, ValueFormat::DateTime, kNullDate, "2024-01-01 01:02:03"},
        {45292.999999999, ValueFormat::DateTime, kNullDate, "2024-01-02"},
        // Days before the null date.
        {-1, ValueFormat::Date, kNullDate, "1899-12-29"},
        // Workbooks counting from 1904.
        {1, ValueFormat::Date, QDate(1904, 1, 1), "1904-01-02"},
        {1, ValueFormat::Logical, kNullDate, "True"},
        {0, ValueFormat::Logical, kNullDate, "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cellValueText(c.value, c.format, c.nullDate), QString::fromLatin1(c.text));
    }
}

} // namespace
} // namespace ffill
