// The regular-expression adapter behaves as the script engine the stored patterns were made for.
#include <gtest/gtest.h>

#include "common/VbRegex.h"

using namespace ffill;

TEST(VbRegex, MultiLineTreatsCrLfAsLineEnd)
{
    // A process list dump with CR LF line ends.
    const QString dump = "12  100 a.exe ok\r\n34  200 b.exe fail\r\n56  300 c.exe ok\r\n";
    VbRegex re("^(\\d+)\\s+\\d+\\s.*?\\sok$", true, false, true);
    const QList<VbMatch> found = re.execute(dump);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].subMatches, QStringList{"12"});
    EXPECT_EQ(found[1].subMatches, QStringList{"56"});
    EXPECT_EQ(found[1].firstIndex, dump.indexOf("56"));
    EXPECT_FALSE(found[0].value.contains('\r'));

    // A lone CR ends a line too; "." never eats the CR.
    VbRegex tail("^(.*)$", true, false, true);
    const QList<VbMatch> lines = tail.execute("one\rtwo\r\nthree");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].value, "one");
    EXPECT_EQ(lines[1].value, "two");
    EXPECT_EQ(lines[2].value, "three");

    // Without MultiLine "$" is the end of the text only, not before a last line end.
    EXPECT_FALSE(VbRegex("ok$").test("ok\r\n"));
    EXPECT_FALSE(VbRegex("ok$").test("ok\n"));
    EXPECT_TRUE(VbRegex("ok$").test("is ok"));
    EXPECT_FALSE(VbRegex("^b").test("a\r\nb"));
    EXPECT_TRUE(VbRegex("^b", false, false, true).test("a\r\nb"));
}

TEST(VbRegex, ReplaceExpandsDollarForms)
{
    struct Case {
        const char* pattern;
        bool global;
        const char* text;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"(\\w+) (\\w+)", false, "hello world", "$2 $1", "world hello"},
        {"o", false, "foo boo", "0", "f0o boo"},          // first match only
        {"o", true, "foo boo", "0", "f00 b00"},
        {"b", true, "abc", "[$&]", "a[b]c"},
        {"b", true, "abc", "$$", "a$c"},
        {"b", true, "abc", "<$`|$'>", "a<a|c>c"},
        {"(a)", true, "a", "$2$0$", "$2$0$"},              // no such group: literal
        {"(a)", true, "a", "$10", "a0"},                    // $1 followed by "0"
        {"(a)(b)?", true, "a", "[$2]", "[]"},              // group that took no part
        {"(\\d+)-(\\d+)", true, "1-2 3-4", "$2:$1", "2:1 4:3"},
        {"x*", true, "abc", "-", "-a-b-c-"},                // empty matches advance by one
    };
    for (const Case& c : cases) {
        VbRegex re(QString::fromUtf8(c.pattern), c.global);
        EXPECT_EQ(re.replace(QString::fromUtf8(c.text), QString::fromUtf8(c.replacement)), QString::fromUtf8(c.expected))
            << c.pattern << " on " << c.text;
    }

    // Eleven groups: "$11" is the eleventh.
    VbRegex many("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)");
    EXPECT_EQ(many.replace("abcdefghijk", "$11$1"), "ka");
}

TEST(VbRegex, FlagsMatchesAndBadPatterns)
{
    VbRegex re("NAME=(\\w+)");
    EXPECT_FALSE(re.test("name=x"));
    re.setIgnoreCase(true);
    EXPECT_TRUE(re.test("name=x"));
    EXPECT_EQ(re.execute("name=x name=y").size(), 1);
    re.setGlobal(true);
    const QList<VbMatch> all = re.execute("name=x Name=yy");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].firstIndex, 7);
    EXPECT_EQ(all[1].length, 7);
    EXPECT_EQ(all[1].value, "Name=yy");
    EXPECT_EQ(all[1].subMatches, QStringList{"yy"});

    EXPECT_TRUE(VbRegex("\\u5FD7\\u613F").test(QStringLiteral("志愿者")));
    EXPECT_TRUE(VbRegex("[\\u4e00-\\u9fa5]+").test(QStringLiteral("中")));
    EXPECT_TRUE(VbRegex("a[^]b").test("a\nb"));
    EXPECT_FALSE(VbRegex("a[]b").test("ab"));
    EXPECT_TRUE(VbRegex("[$]").test("$"));  // "$" inside a class is a character
    EXPECT_TRUE(VbRegex("\\$5").test("$5"));

    VbRegex bad("(unclosed");
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.test("(unclosed"));
    EXPECT_TRUE(bad.execute("x").isEmpty());
    EXPECT_EQ(bad.replace("keep", "y"), "keep");
}
