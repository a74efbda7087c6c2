// The names of multi-record pages: digit groups, templates, ranges and the two searches for
// the group that counts records, with the page replaced by tables of what it would answer.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "fill_engine/RecordTemplate.h"
#include "fill_engine/RecordTemplateDetection.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

TEST(RecordTemplate, GroupsTemplatesAndNames)
{
    const QList<DigitGroup> groups = digitGroups("list2_item03x");
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].position, 4);
    EXPECT_EQ(groups[1].text, "03");
    EXPECT_EQ(templateAt("list2_item03x", groups[0]), "list###_item03x");
    EXPECT_EQ(templateAt("list2_item03x", groups[1]), "list2_item###x");
    EXPECT_TRUE(digitGroups("名称").isEmpty());
    EXPECT_EQ(digitGroups("第１行2").size(), 1) << "only ASCII digits count";

    EXPECT_EQ(withRecordOnce("a###b###", 12), "a12b###");
    EXPECT_EQ(withRecordEverywhere("a###b###", 12), "a12b12");

    const struct {
        const char* ident;
        const char* base;
    } bases[] = {{"sex1", "sex"}, {"photo", "photo"}, {"file10", "file"}, {"a1b", "a1b"}, {"", ""}, {"123", ""}};
    for (const auto& b : bases)
        EXPECT_EQ(rowBaseName(b.ident), b.base) << b.ident;
}

TEST(RecordTemplate, RangesNeighboursAndThePositionBox)
{
    const struct {
        const char* text;
        bool valid;
        qint64 first, last;
        const char* lastText;
    } ranges[] = {
        {"1-3", true, 1, 3, "3"},     {"07-09", true, 7, 9, "09"}, {"3-1", true, 3, 1, "1"},
        {"", false, 0, 0, ""},        {"12", false, 0, 0, ""},     {"a-2", false, 0, 0, ""},
        {"1-2-3", false, 0, 0, ""},   {" 1-2", false, 0, 0, ""},   {"1-", false, 0, 0, ""},
        {"1-99999999999", false, 0, 0, ""},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.text);
        const std::optional<RecordRange> range = parseRecordRange(r.text);
        ASSERT_EQ(range.has_value(), r.valid);
        if (!range)
            continue;
        EXPECT_EQ(range->first, r.first);
        EXPECT_EQ(range->last, r.last);
        EXPECT_EQ(range->lastText, r.lastText);
    }
    // Record k of range 3-5 lies k - 3 rows below the first record row.
    EXPECT_EQ(parseRecordRange("3-5")->sheetRowOf(3, 2), 2);
    EXPECT_EQ(parseRecordRange("3-5")->sheetRowOf(5, 2), 4);

    EXPECT_EQ(neighbourNumber("7", "9"), 8);
    EXPECT_EQ(neighbourNumber("4", "4"), 3) << "the last record's neighbour is the one before";
    EXPECT_EQ(neighbourNumber("04", "4"), 5) << "compared as text";
    EXPECT_EQ(neighbourNumber("1234567890123456789", "1"), std::nullopt);

    const struct {
        const char* text;
        std::optional<int> index;
    } positions[] = {{"2", 1}, {"1", 0}, {" 3 ", 2}, {"1.5", 0}, {"2.5", 2}, {"0", -1}, {"abc", std::nullopt},
                     {"", std::nullopt}, {"2x", std::nullopt}};
    for (const auto& p : positions)
        EXPECT_EQ(groupIndexOf(p.text), p.index) << p.text;
}

// A page of text fields: the keys whose field reads "00" back after the probe.
struct ProbePage {
    QSet<QString> fields;
    QStringList probed;
    ProbeFunction probe()
    {
        return [this](const QString& key) -> std::optional<QString> {
            probed << key;
            if (!fields.contains(key))
                return std::nullopt;
            return QStringLiteral("00");
        };
    }
};

QStringList idEntries(const QStringList& items)
{
    QStringList entries;
    for (const QString& item : items)
        entries << "id=" + item;
    return entries;
}

QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = {})
{
    QStringList names;
    for (int k = from; k <= to; ++k)
        names << prefix + QString::number(k) + suffix;
    return names;
}

TEST(RecordTemplate, TextFieldDetectionProbesRightMostGroupsFirst)
{
    const struct {
        const char* what;
        QString name;
        QStringList items;
        QString range;
        QString position;        // the box before the detection
        bool pageAnswers;        // the probed fields exist on the page
        std::optional<QString> recordTemplate;
        std::optional<int> confirmed;
        QStringList probed;
    } cases[] = {
        {"one group", "row_qty7", numbered("row_qty", 1, 9), "1-9", "2", true, "row_qty###", 1, {"row_qty8"}},
        {"the left group counts", "list2_item3", numbered("list", 1, 4, "_item3"), "1-4", "2", true,
         "list###_item3", 1, {"list3_item3"}},
        {"the last record probes the one before", "a4", numbered("a", 1, 4), "1-4", "2", true, "a###", 1, {"a3"}},
        {"a neighbour outside the range is probed", "a7", numbered("a", 1, 8), "1-4", "2", true, "a###", 1, {"a8"}},
        {"probe not read back: the box's group, else the left-most", "a1", numbered("a", 1, 2), "1-2", "2", false,
         "a###", std::nullopt, {"a2"}},
        {"probe not read back, the box names a group", "r1_c1", {"r1_c1", "r1_c2"}, "1-2", "1", false, "r###_c1",
         std::nullopt, {"r1_c2"}},
        {"probe not read back, the box holds no number", "a1", numbered("a", 1, 2), "1-2", "x", false, "a###",
         std::nullopt, {"a2"}},
        {"no record listed: no probe, no group 2", "a1", {"b1", "b2"}, "1-2", "2", true, std::nullopt, std::nullopt,
         {}},
        {"no record listed: the box's group", "a1_b1", {"c1"}, "1-2", "2", true, "a1_b###", std::nullopt, {}},
        {"the neighbour stands before every candidate", "a2", numbered("a", 1, 2), "1-2", "2", true, std::nullopt,
         std::nullopt, {}},
        {"no digits", "name", {"name"}, "1-2", "1", true, std::nullopt, std::nullopt, {}},
        {"no valid range", "a1", numbered("a", 1, 2), "1", "1", true, std::nullopt, std::nullopt, {}},
        {"an empty range", "a1", numbered("a", 1, 2), "3-1", "1", true, "a###", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbePage page;
        if (c.pageAnswers) {
            for (const QString& item : c.items)
                page.fields.insert(item);
        }
        const TemplateDetection d =
            detectRecordTemplate(c.name, c.items, idEntries(c.items), c.range, c.position, page.probe());
        EXPECT_EQ(d.recordTemplate, c.recordTemplate);
        EXPECT_EQ(d.confirmedGroup, c.confirmed);
        EXPECT_EQ(page.probed, c.probed);
    }

    // The probe takes the neighbour's entry value, without the confirm mark.
    ProbePage page;
    page.fields = {"b2"};
    const QStringList items = {"a1", "a2"};
    const TemplateDetection d =
        detectRecordTemplate("a1", items, {"id=a1=@@", "name=b2=@@"}, "1-2", "2", page.probe());
    EXPECT_EQ(page.probed, QStringList{"b2"});
    EXPECT_EQ(d.confirmedGroup, 1);
}

TEST(RecordTemplate, SelectCounterGroupComparesNeighbouringOptionLists)
{
    const QStringList cities = {"请选择", "北京", "上海"};
    const QStringList grades = {"一年级", "二年级"};
    const struct {
        const char* what;
        QString ident;
        QString range;
        QStringList items;
        QList<std::optional<QStringList>> options;  // per item; nothing: cannot be read
        std::optional<int> group;
    } cases[] = {
        {"the right group counts", "s1_2", "1-2", {"s1_1", "s1_2", "s2_2"}, {cities, cities, grades}, 2},
        {"the left group counts", "s1_1", "1-2", {"s1_1", "s1_2", "s2_1"}, {cities, grades, cities}, 1},
        {"no neighbour with the same options", "s1_1", "1-2", {"s1_1", "s1_2", "s2_1"}, {cities, grades, grades},
         std::nullopt},
        {"a leading zero names no neighbour", "sel_01", "1-2", {"sel_01", "sel_02"}, {cities, cities}, std::nullopt},
        {"the row's own select is not listed", "city1", "1-3", {"city2", "city3"}, {cities, cities}, std::nullopt},
        {"the row's own select cannot be read", "city1", "1-3", {"city1", "city2"}, {std::nullopt, cities},
         std::nullopt},
        {"a neighbour that cannot be read, then one that matches", "c1", "1-3", {"c1", "c2", "c2"},
         {cities, std::nullopt, cities}, 1},
        {"no digits", "city", "1-3", {"city"}, {cities}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OptionTextsFunction read = [&](int i) { return c.options.value(i); };
        EXPECT_EQ(detectSelectCounterGroup(c.ident, c.items, c.range, read), c.group);
    }
}

} // namespace
} // namespace ffill
