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

TEST(PageHostRules, OpenableText)
{
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"http://host:8090/a", true}, {"9host", true}, {"\thttp://x9", true},  // a TAB is text, not a blank
        {"   ", false},               {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOpenableAddress(QString::fromUtf8(c.address)), c.openable) << c.address;
}

// A window shows the target page when scheme, host, port and path agree as the browser
// normalises them and the target's query parameters all stand in the window's with their values
// (order aside; a parameter the site added does not matter, a fragment never does); a 9 anywhere
// in the address is a character like any other.
TEST(PageHostRules, AWindowShowsTheTargetPageWhenSchemeHostPortPathAndQueryAgree)
{
    struct Case {
        const char* address;  // the window's
        const char* target;   // the address combo's
        bool expected;
    };
    const Case cases[] = {
        {"http://127.0.0.1:20089/admin/form9/", "http://127.0.0.1:20089/admin/form9/", true},
        {"http://127.0.0.1:20089/admin/form9/?x=1#top", "http://127.0.0.1:20089/admin/form9/", true},
        // Sites that route by their query.
        {"http://127.0.0.1:20089/index.php?route=/", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", false},
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", "http://127.0.0.1:20089/index.php?route=/", false},
        {"http://127.0.0.1:20089/index.php?table=t&route=/table/change&db=d", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", true},  // another order
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t&server=9", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", true},  // one the site added
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", false},  // one missing
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t9", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", false},  // another value
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", false},
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d&table", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", false},
        {"http://127.0.0.1:20089/index.php?route=/table/change#db=d&table=t", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t", false},  // a fragment is no query
        {"http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t#top", "http://127.0.0.1:20089/index.php?route=/table/change&db=d&table=t#end", true},
        {"http://127.0.0.1:20089/index.php?route=/table/change", "http://127.0.0.1:20089/index.php?route=/table/change&&#x", true},  // empty pieces
        {"http://127.0.0.1:20089/index.php?route=%2Ftable%2Fchange&db=%E5%BA%93", "http://127.0.0.1:20089/index.php?route=/table/change&db=库", true},
        {"http://127.0.0.1:20089/a.aspx?q=a+b", "http://127.0.0.1:20089/a.aspx?q=a b", true},  // a form's blank
        {"http://127.0.0.1:20089/a.aspx?q=a%2Bb", "http://127.0.0.1:20089/a.aspx?q=a b", false},
        {"http://127.0.0.1:20089/a.aspx?id=9", "http://127.0.0.1:20089/a.aspx?id=9&id=9", false},  // named twice: twice
        {"http://127.0.0.1:20089/a.aspx?id=9&id=8", "http://127.0.0.1:20089/a.aspx?id=8&id=9", true},
        {"http://127.0.0.1:20089/a.aspx?ID=9", "http://127.0.0.1:20089/a.aspx?id=9", false},  // names keep their case
        {"http://127.0.0.1:20089/admin/", "http://127.0.0.1:20089/admin/form9/", false},  // same site, other page
        {"http://127.0.0.1:2008/admin/form9/", "http://127.0.0.1:20089/admin/form9/", false},
        {"http://127.0.0.1:20089/admin/form9/add", "http://127.0.0.1:20089/admin/form9/", false},
        {"http://192.168.9.1/a", "192.168.9.1/a", true},                       // the scheme the browser adds
        {"http://host.example/", "HTTP://Host.Example:80", true},              // case, default port, root path
        {"https://host.example/a", "http://host.example/a", false},
        {"https://host.example/a", "https://host.example:443/a", true},
        {"http://host.example/a/c", "http://host.example/a/b/../c", true},
        {"http://host.example/%E8%A1%A8%E5%8D%95", "http://host.example/表单", true},
        {"", "http://host.example/a", false},
        {"about:blank", "http://host.example/a", false},
        {"http://host.example/a", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTargetAddress(QString::fromUtf8(c.address), QString::fromUtf8(c.target)), c.expected)
            << c.address << " / " << c.target;
}
