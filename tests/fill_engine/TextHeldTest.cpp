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
        // Phones, dates and times: their separators, a day or month with its leading zero.
        {"13800138000", "138-0013-8000", true},
        {"138 0013 8000", "13800138000", true},
        {"2024/1/5", "2024-01-05", true},
        {"2024/1/5", "2024年1月5日", true},
        {"2024.1.5", "2024-01-05", true},
        {"9:05", "09:05", true},
        {"2024-01-05", "2024-01-06", false},
        {"0571-8888", "571-8888", false},
        {"13800138000", "1380013800", false},
        // A number's group separators and the zeros after its point.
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textHolds(QString::fromUtf8(c.shown), QString::fromUtf8(c.written)), c.held)
            << c.written << " shown as " << c.shown;
    }
}
