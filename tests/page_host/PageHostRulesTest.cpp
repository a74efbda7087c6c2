// The address rules that need no window.
#include <gtest/gtest.h>

#include "page_host/AddressHistory.h"
#include "page_host/ExternalWindowSearch.h"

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

TEST(PageHostRules, ExternalWindowAddressMatchesThePrefixPatternOrContainsTheAddressText)
{
    struct Case {
        const char* address;
        const char* prefix;
        const char* combo;
        bool expected;
    };
    const Case cases[] = {
        {"http://a.example/reg?x", "http://a.example/", "zzz", true},
        {"http://a.example/reg", "http://?.example/", "zzz", true},   // pattern characters count
        {"http://a1.example/reg", "http://a#.example/", "zzz", true},
        {"http://A.example/reg", "http://a.example/", "zzz", false},  // exact case
        {"http://b.example/reg.php", "", "", true},      // an empty prefix matches every address
        {"", "http://a.example/", "", false},            // an empty address contains nothing
        {"http://b.example/x", "http://a.example/", "", true},
        {"http://b.example/x", "http://a.example/", "b.example", true},
        {"http://b.example/x", "http://a.example/", "c.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTargetAddress(QString::fromUtf8(c.address), QString::fromUtf8(c.prefix), QString::fromUtf8(c.combo)),
                  c.expected) << c.address;
}

TEST(PageHostRules, StartPrefixAddsTheSchemeAndCutsBeforeALaterColonSlash)
{
    struct Case {
        const char* text;
        const char* prefix;
    };
    const Case cases[] = {
        {"http://a.example/form.html", "http://a.example/form.html"},
        {"a.example/form.html", "http://a.example/form.html"},
        // A second ":/" from the 9th character on: cut before it.
        {"http://a.example:/x", "http://a.example"},
        // Counted in the text, so with "http://" added the cut falls seven characters early.
        {"host.example:/x", "http://host."},
        // ":/" before the 9th character does not count.
        {"ab:/cdefghij", "http://ab:/cdefghij"},
        {"", "http://"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startPrefixOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.prefix)) << c.text;
}
