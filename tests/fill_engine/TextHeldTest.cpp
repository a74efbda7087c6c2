// Whether a text a field shows, or a page sent, still holds the value written: the rules of a
// page's formatting as one table of cases.
#include <gtest/gtest.h>

#include "fill_engine/TextHeld.h"

using namespace ffill;

TEST(TextHeld, APagesFormattingHoldsTheValueAndAChangedNumberDoesNot)
{
    const struct {
        const char* written;
        const char* shown;
        bool held;
    } cases[] = {
        // White space, width and case.
        {"张三", " 张 三 ", true},
        {"ABC123", "ａｂｃ１２３", true},
        {"44010119900101123x", "44010119900101123X", true},
        {"1000", "1 000", true},
        {"张三", "张四", false},
        {"张三", "张 三丰", false},
        {"13800000000", "", false},
        // Phones by their digits.
        {"13800138000", "138-0013-8000", true},
        {"138 0013 8000", "13800138000", true},
        {"0571-8888", "571-8888", false},
        {"13800138000", "1380013800", false},
        // Dates by year, month and day, times by hours, minutes and seconds, in any usual
        // notation; digits that only join equal are a change.
        {"2024/1/5", "2024-01-05", true},
        {"2024/1/5", "2024年1月5日", true},
        {"2024.1.5", "2024-01-05", true},
        {"2024/1/12", "2024-01-12", true},
        {"2024/1/12", "2024年1月12日", true},
        {"2024/1/12", "12/01/2024", true},
        {"2024/1/12", "20240112", true},
        {"2024/1/12", "2024-01-12 00:00:00", true},
        {"2024-01", "2024年1月", true},
        {"9:05", "09:05", true},
        {"9:05", "09:05:00", true},
        {"9:05", "9时5分", true},
        {"2024/1/12 9:05", "2024-01-12T09:05:00", true},
        {"2024-01-05", "2024-01-06", false},
        {"2024/1/12", "2024-11-2", false},
        {"1983/1/15", "1983-11-5", false},
        {"1979/2/14", "1979-21-4", false},
        {"2024/1/12", "2024112", false},
        {"2024/1/12", "2024-01-12 09:05", false},
        {"2024/1/12", "2024-01", false},
        {"9:05", "90:5", false},
        {"9:05", "905", false},
        {"9:05", "9:50", false},
        // A number by its value: group separators, the zeros after its point, an exponent, a
        // currency sign or a unit before or after.
        {"500000", "5e+05", true},
        {"1000000", "1e+06", true},
        {"0.00001", "1e-05", true},
        {"1000", "¥1,000.00", true},
        {"1000", "￥1000", true},
        {"1000", "1000元", true},
        {"1000", "RMB 1,000", true},
        {"36.5", "36.5 kg", true},
        {"-5", "¥-5.00", true},
        {"1000", "1,000.00", true},
        {"1000", "1,000", true},
        {"1000", "1，000", true},
        {"1,000", "1000", true},
        {"36.5", "36.50", true},
        {"99", "99.00", true},
        {"1234567.8", "1,234,567.80", true},
        {"0.5", ".5", true},
        {"36.0", "36", true},
        {"-5", "-5.00", true},
        // A decimal point dropped or moved, a digit changed, added or lost, leading zeros of a
        // code.
        {"62.5", "625", false},
        {"1.5", "15", false},
        {"100", "1.00", false},
        {"62.5", "62,5", false},
        {"0012345", "12345", false},
        {"0012", "12.00", false},
        {"12", "012", false},
        {"1000", "1,000.01", false},
        {"3.14", "3.1", false},
        {"1000", "100", false},
        {"-5", "5", false},
        {"1000", "1.000", false},
        {"62.5", "62-5", false},
        {"500000", "5e+06", false},
        {"500000", "50000元", false},
        {"0.00001", "1e-06", false},
        {"36.5kg", "36.5g", false},
        {"0012", "12元", false},
        // Units are the words of units and currencies, before or after.
        {"1000", "1000万", true},
        {"25", "25%", true},
        {"36.5", "36.5℃", true},
        {"120", "120㎡", true},
        {"3000", "3000元/月", true},
        {"3000", "3000元整", true},
        {"3000", "3000元/人/月", true},
        {"1000", "1000 RMB", true},
        {"1234", "1234a", false},
        {"12", "12x", false},
        // An identifier by every character: a check letter, more than 15 digits, letters among
        // digits; only its case, white space and the hyphens between its groups aside.
        {"43020319830115246X", "43020319830115246", false},
        {"43020319830115246x", "43020319830115246", false},
        {"43020319830115246X", "430203198301152460", false},
        {"43020319830115246X", "43020319830115246Y", false},
        {"43020319830115246X", "43020319830115246x", true},
        {"43020319830115246X", "430203 19830115 246X", true},
        {"43020319830115246X", "430203-19830115-246X", true},
        {"6222021234567890123", "6.222021234567890e+18", false},
        {"6222021234567890000", "6.22202123456789e+18", false},
        {"6222021234567890123", "6,222,021,234,567,890,123", false},
        {"6222021234567890123", "6222021234567890123.00", false},
        {"6222021234567890123", "622202123456789012", false},
        {"6222021234567890123", "6222 0212 3456 7890 123", true},
        {"6222021234567890123", "6222-0212-3456-7890-123", true},
        {"91110000MA01234567", "9111000001234567", false},
        {"91110000MA01234567", "91110000MA0123456", false},
        {"AB12CD34", "ab12cd34", true},
        {"AB12CD34", "1234", false},
        {"A1234", "1234", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textHolds(QString::fromUtf8(c.shown), QString::fromUtf8(c.written)), c.held)
            << c.written << " shown as " << c.shown;
    }
}
