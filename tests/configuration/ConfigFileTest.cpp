// The configuration file codec: the exact bytes of a setup, round trips, and how each kind of
// line is read, malformed and legacy-encoded files included.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "configuration/ConfigFile.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

QStringList row(QStringList cells)
{
    while (cells.size() < 10)
        cells << QString();
    return cells;
}

// A page with text inputs user, city and mail and a submit input go; user, city and go are
// confirmed, mail is not.
ConfigFileData signUpPage()
{
    ConfigFileData data;
    data.usedColumns = ";1;;2;";
    data.addressIndex = 1;
    data.addresses = {"http://a.example/form.html", "http://b.example/signup.html"};
    data.items[0] = {"user", "city", "mail"};
    data.items[4] = {"go"};
    data.entryLines[0] = "id=user=@@\tname=city=@@\tname=mail\t";
    data.entryLines[4] = "id=go\t";
    data.scriptRows = {row({"文本域", "id", "user", "", "1", "alice", "", "", "0", ""}),
                       row({"文本域", "name", "city", "", "2", "北京", "", "", "1", ""}),
                       row({"提交/登录", "id", "go"})};
    return data;
}

QByteArray bytesOf(const QString& text) { return text.toUtf8(); }

TEST(ConfigFile, SetupIsWrittenLineByLineWithTabAfterEveryFieldAndCrLfAfterEveryLine)
{
    const QByteArray expected = bytesOf(
        "hqvtzmorkeswadiln|;1;;2;|0\r\n"
        "1@@http://a.example/form.html\thttp://b.example/signup.html\t\r\n"
        "user\tcity\tmail\t\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "go\t\r\n"
        "\r\n"
        "id=user=@@\tname=city=@@\tname=mail\t\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "id=go\t\r\n"
        "\r\n"
        "文本域\tid\tuser\t\t1\talice\t\t\t0\t\t\r\n"
        "文本域\tname\tcity\t\t2\t北京\t\t\t1\t\t\r\n"
        "提交/登录\tid\tgo\t\t\t\t\t\t\t\t\r\n");
    EXPECT_EQ(QString::fromUtf8(serializeConfigFile(signUpPage())), QString::fromUtf8(expected));

    const ConfigFileReading reading = parseConfigFile(expected);
    EXPECT_TRUE(reading.signatureFound);
    EXPECT_EQ(reading.lineCount, 17);
    EXPECT_TRUE(reading.data == signUpPage());
}

TEST(ConfigFile, EveryRowKindMarksRangesAndLineBreaksComeBackByteForByte)
{
    ConfigFileData data = signUpPage();
    data.usedColumns = ";1;;3;;3;;4;;5;;6;;7;";
    data.externalBrowser = true;
    data.items = {QStringList{"姓名", "备注"}, {"sex"}, {"agree", "复选按钮3"}, {"city"}, {"提交0"}, {"photo"}};
    data.entryLines = {"id=xm=@@\ttextarea=0=@@\t", "name=sex=@@\t", "name=agree=@@\tinput=3\t",
                       "order=0=@@\t", "input=5\t", "id=photo=@@\t"};
    data.scriptRows = {
        row({"文本域", "id", "xm", "", "1", "张三", "", "", "0"}),
        row({"文本域", "textarea", "", "0", "3", "第一行\r\n第二行\n单元格内换行", "", "", "1"}),
        row({"单选项", "name", "sex", "", "4", "男", "", "", "0"}),
        row({"复选项", "name", "agree", "", "5", "是", "是", "", "0", "0"}),
        row({"列表项", "order", "", "0", "6", "北京", "", "1-5", "0"}),
        row({"文件域", "id", "photo", "", "7", "/tmp/照片 1.png", "", "2-3", "0"}),
        row({"提交/登录", "input", "", "5", "", "", "", "", "0"}),
    };
    const QByteArray bytes = serializeConfigFile(data);
    // Only CR LF pairs end lines: the value's break is written as a word, its lone LF as is.
    EXPECT_EQ(bytes.count("\r\n"), kConfigHeaderLines + 7);
    EXPECT_TRUE(bytes.contains(bytesOf("\t第一行CrLf第二行\n单元格内换行\t")));

    const ConfigFileReading reading = parseConfigFile(bytes);
    ASSERT_TRUE(reading.signatureFound);
    EXPECT_TRUE(reading.data == data);
    EXPECT_EQ(serializeConfigFile(reading.data), bytes);

    // The letters "CrLf" typed into a value come back as a line break, and are saved the same.
    data.scriptRows = {row({"文本域", "id", "a", "", "1", "xCrLfy"})};
    const ConfigFileReading typed = parseConfigFile(serializeConfigFile(data));
    EXPECT_EQ(typed.data.scriptRows.value(0).value(5), "x\r\ny");
    EXPECT_EQ(serializeConfigFile(typed.data), serializeConfigFile(data));

    // No script: exactly the fourteen header lines.
    data.scriptRows.clear();
    EXPECT_EQ(parseConfigFile(serializeConfigFile(data)).lineCount, kConfigHeaderLines);
}

TEST(ConfigFile, FirstLineMustCarryTheSignatureAndGivesColumnsAndBrowserDigit)
{
    struct Case {
        const char* text;
        bool signedFile;
        QString usedColumns;
        bool external;
    };
    const Case cases[] = {
        {"hqvtzmorkeswadiln|;1;;2;|0", true, ";1;;2;", false},
        {"  hqvtzmorkeswadiln|;4;|1  ", true, ";4;", true},
        {"saved by hand hqvtzmorkeswadiln|;4;|1", true, ";4;", true},
        {"hqvtzmorkeswadiln|anything goes|0", true, "anything goes", false},
        {"hqvtzmorkeswadiln||1", true, "", true},
        {"hqvtzmorkeswadiln|1", true, "", true},
        {"HQVTZMORKESWADILN|;1;|0", false, "", false},
        {"hqvtzmorkeswadiln;1;|0", false, "", false},
        {"", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigFileReading reading =
            parseConfigFile(bytesOf(QString::fromUtf8(c.text) + "\r\n0@@a\t\r\n"));
        EXPECT_EQ(reading.signatureFound, c.signedFile);
        EXPECT_EQ(reading.data.usedColumns, c.usedColumns);
        EXPECT_EQ(reading.data.externalBrowser, c.external);
    }
    // Nothing but garbage (not even text) is refused, whatever its length.
    const QByteArray garbage("\x00\xff\xfe\x81\x30\r\r\n\x9f\x00\x01", 11);
    EXPECT_FALSE(parseConfigFile(garbage).signatureFound);
    EXPECT_FALSE(parseConfigFile(QByteArray()).signatureFound);
}

TEST(ConfigFile, AddressItemEntryAndScriptLinesAreReadByTheirOwnRules)
{
    const QString head = "hqvtzmorkeswadiln|;1;|0\r\n";
    struct AddressCase {
        QString line;
        int index;
        QStringList addresses;
    };
    const AddressCase addressCases[] = {
        {"2@@a\tb\tc\t", 2, {"a", "b", "c"}},
        {"-1@@a\t", -1, {"a"}},
        {"  0@@ a \tb\t  ", 0, {" a ", "b"}},
        {"3@@", 3, {}},
        {"a\tb\t", -1, {"a", "b"}},
        {"a\t1@@b\t", -1, {"a", "1@@b"}},
    };
    for (const AddressCase& c : addressCases) {
        SCOPED_TRACE(c.line.toStdString());
        const ConfigFileData data = parseConfigFile(bytesOf(head + c.line + "\r\n")).data;
        EXPECT_EQ(data.addressIndex, c.index);
        EXPECT_EQ(data.addresses, c.addresses);
    }

    // Item lines are trimmed of blanks only: the first item loses its leading blanks, the
    // trailing TAB keeps the last item's; a line without its TAB loses its last item.
    const QString lines = head + "0@@a\t\r\n"
                                 "  first\tlast \t  \r\n"
                                 "\tx\t\r\n"
                                 "no tab\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "\r\n"
                                 " id=a=@@\tname= b\t\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "\r\n"
                                 " 文本域\tid\ta\t\t1\t两行CrLf值\t\t1-2\t0\t\t\r\n"
                                 "\r\n"
                                 "short\trow\r\n"
                                 "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t\r\n"
                                 "id\tCrLf\tcell\nwith lone LF\t\r\n";
    const ConfigFileReading reading = parseConfigFile(bytesOf(lines));
    ASSERT_TRUE(reading.signatureFound);
    const ConfigFileData& data = reading.data;
    EXPECT_EQ(data.items[0], QStringList({"first", "last "}));
    EXPECT_EQ(data.items[1], QStringList({"", "x"}));
    EXPECT_EQ(data.items[2], QStringList());
    EXPECT_EQ(data.items[3], QStringList());
    EXPECT_EQ(data.entryLines[0], " id=a=@@\tname= b\t");
    EXPECT_EQ(data.entryLines[1], "");
    // Script lines: untrimmed, "CrLf" in any column, ten cells whatever the line holds, and an
    // empty line is no row.
    ASSERT_EQ(data.scriptRows.size(), 4);
    EXPECT_EQ(data.scriptRows[0], row({" 文本域", "id", "a", "", "1", "两行\r\n值", "", "1-2", "0"}));
    EXPECT_EQ(data.scriptRows[1], row({"short", "row"}));
    EXPECT_EQ(data.scriptRows[2], QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(data.scriptRows[3], row({"id", "\r\n", "cell\nwith lone LF"}));
}

TEST(ConfigFile, FileThatEndsEarlyTellsWhichLinesItHas)
{
    const ConfigFileReading reading = parseConfigFile(bytesOf("hqvtzmorkeswadiln|;1;|0\r\n0@@a\t\r\nuser\t\r\n"));
    ASSERT_TRUE(reading.signatureFound);
    EXPECT_EQ(reading.lineCount, 3);
    EXPECT_TRUE(reading.hasLine(3));
    EXPECT_FALSE(reading.hasLine(4));
    EXPECT_EQ(reading.data.items[0], QStringList({"user"}));
    EXPECT_TRUE(reading.data.scriptRows.isEmpty());
}

TEST(ConfigFile, FileInTheChineseLegacyCodePageLoadsUnchanged)
{
    ConfigFileData data = signUpPage();
    data.items[0] = {"姓名", "籍贯"};
    data.scriptRows = {row({"文本域", "id", "xm", "", "1", "张三\r\n李四", "是", "1-3", "0"})};
    QStringEncoder gb18030("GB18030");
    ASSERT_TRUE(gb18030.isValid());
    const QString text = QString::fromUtf8(serializeConfigFile(data));
    const QByteArray legacy = gb18030.encode(text);
    ASSERT_NE(legacy, text.toUtf8());

    const ConfigFileReading reading = parseConfigFile(legacy);
    ASSERT_TRUE(reading.signatureFound);
    EXPECT_TRUE(reading.data == data);
}

} // namespace
