// The address rules that need no window.
#include <gtest/gtest.h>

#include "page_host/AddressHistory.h"

using namespace ffill;

TEST(PageHostRules, HistoryMatchIgnoresLetterCaseOnly)
{
    const QStringList items = {QStringLiteral("http://a.example/Form.html"), QStringLiteral("http://b.example/"),
                               QStringLiteral("HTTP://B.EXAMPLE/")};
    struct Case {
        const char* address;
        int found;
    };
    const Case cases[] = {
        {"http://a.example/form.html", 0},
        {"HTTP://A.EXAMPLE/FORM.HTML", 0},
        {"http://b.example/", 1},  // the first equal item
        {"http://b.example", -1},  // no other normalisation
        {" http://b.example/", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findInAddressHistory(items, QString::fromUtf8(c.address)), c.found) << c.address;
    EXPECT_EQ(findInAddressHistory({QString()}, QString()), 0);
}

TEST(PageHostRules, TargetPrefixAndOpenableText)
{
    struct Case {
        const char* address;
        const char* prefix;
        bool openable;
    };
    const Case cases[] = {
        {"http://host:8090/a", "http://host:80", true},
        {"http://host/form.html", "http://host/form.html", true},
        {"9host", "", true},
        {"\thttp://x9", "\thttp://x", true},  // a TAB is text, not a blank
        {"   ", "   ", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(targetUrlPrefixOf(address), QString::fromUtf8(c.prefix)) << c.address;
        EXPECT_EQ(isOpenableAddress(address), c.openable) << c.address;
    }
}
