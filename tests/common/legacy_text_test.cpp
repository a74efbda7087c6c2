// Legacy text files and the text rules that go with them.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "common/LegacyText.h"

using namespace ffill;

TEST(LegacyText, LinesSplitAtCrLfAndLoneCrButNeverAtLoneLf)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"cell with\nbreak\r\nnext\r\n", {"cell with\nbreak", "next"}},
        {"only\nlone\nfeeds\n", {"only\nlone\nfeeds\n"}},
        {"tab\tend\t\r\n", {"tab\tend\t"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLegacyLines(c.text), c.lines) << c.text.toStdString();
}

TEST(LegacyText, DecodesUtf8AndFallsBackToGb18030)
{
    QStringDecoder probe("GB18030");
    ASSERT_TRUE(probe.isValid()) << "this Qt must know GB18030";
    const QString chinese = QStringLiteral("岚杉青禾\t志愿者=@@");
    QStringEncoder gb("GB18030");
    const QByteArray gbBytes = gb.encode(chinese);
    ASSERT_NE(gbBytes, chinese.toUtf8());

    EXPECT_EQ(decodeLegacyText(chinese.toUtf8()), chinese);
    EXPECT_EQ(decodeLegacyText(gbBytes), chinese);
    EXPECT_EQ(decodeLegacyText("\xEF\xBB\xBFplain"), "plain");
    EXPECT_EQ(decodeLegacyText("plain ascii"), "plain ascii");
}

TEST(LegacyText, FilesAreWrittenWithCrLfAfterEveryLineAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.txt");
    const QStringList lines = {QStringLiteral("第一行"), "", "value\nwith lone LF", "tab\t"};
    ASSERT_TRUE(writeLegacyLines(path, lines));
    ASSERT_TRUE(writeLegacyLines(path, {"appended"}, true));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, QStringLiteral("第一行\r\n\r\nvalue\nwith lone LF\r\ntab\t\r\nappended\r\n").toUtf8());

    bool ok = false;
    EXPECT_EQ(readLegacyLines(path, &ok), lines + QStringList{"appended"});
    EXPECT_TRUE(ok);

    // A file of the old program in the Chinese code page loads unchanged.
    const QString old = dir.filePath("old.txt");
    QFile g(old);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    QStringEncoder gb("GB18030");
    g.write(gb.encode(QStringLiteral("四川省\r\n湖南省\r\n")));
    g.close();
    EXPECT_EQ(readLegacyLines(old), (QStringList{QStringLiteral("四川省"), QStringLiteral("湖南省")}));

    readLegacyLines(dir.filePath("missing.txt"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(writeLegacyLines(dir.filePath("no/such/folder.txt"), lines));
}

TEST(LegacyText, TextRules)
{
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("\titem\t "), "\titem\t");
    EXPECT_EQ(trimBlanks(" \r\n"), "\r\n");
    EXPECT_EQ(trimBlanks("   "), "");

    const std::pair<const char*, double> numbers[] = {
        {"12abc", 12}, {"  7", 7}, {"-3.5x", -3.5}, {"+4", 4}, {"3.", 3}, {".5", 0.5},
        {"abc", 0}, {"", 0}, {"-", 0}, {"1-0", 1},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(leadingNumber(text), value) << text;

    EXPECT_EQ(splitLegacy("", "\t"), QStringList());
    EXPECT_EQ(splitLegacy("a\t", "\t"), (QStringList{"a", ""}));
    EXPECT_EQ(splitLegacy("a\t\tb", "\t"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitLegacy("\t", "\t"), (QStringList{"", ""}));
    EXPECT_EQ(splitLegacy("k=v=@@", "="), (QStringList{"k", "v", "@@"}));
}

TEST(LegacyText, LikeMatchesTheOldWildcards)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"http://a.example/login.php?x=1", "http://a.example/login.php*", true},
        {"http://a.example/other", "http://a.example/login.php*", false},
        {"HTTP://A.EXAMPLE/", "http://a.example/*", false}, // case matters
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a7c", "a#c", true},
        {"abc", "a#c", false},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"-", "[a-]", true},
        {"*", "[*]", true},
        {"x", "[*]", false},
        {"ab", "a[]b", true},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"abcbd", "a*b?", true},
        {"abcbd", "*b", false},
        {"a]", "a]", true},
        {"ab", "a[b", false},  // malformed: matches nothing
        {"b", "[c-a]", false}, // descending range: malformed
        {"aXbXc", "a*b*c", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(likeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " Like " << c.pattern;
}
