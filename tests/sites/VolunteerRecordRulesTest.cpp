// The record rules of the national volunteer site on a script grid: a record read from a table
// of cells, loaded as the try-fill loads it.
#include <gtest/gtest.h>

#include <QHash>

#include "fill_engine/TryFillRecordLoad.h"
#include "script_editor/ScriptGrid.h"
#include "sites/VolunteerLists.h"
#include "sites/VolunteerRecordRules.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

const QString kId18 = QStringLiteral("510104199003071234");  // 17th character 3: a man
const QString kId15 = QStringLiteral("510104900307122");     // 14th character 2: a woman

struct Loaded {
    bool complete;
    QStringList values;  // ColValue of every script row after the load
    QString reason;
    QString failedIdent;
};

class RecordRulesTest : public ::testing::Test {
protected:
    RecordRulesTest()
    {
        SetBuiltinVolDefaults(vol, 0);
        vol.FemaleNameChars = kFemaleNameLines();
    }

    // A script of one row per ident, row i reading column i; `before` is every row's value
    // before the load. `cells` maps an ident to its cell (a missing one is empty).
    Loaded load(const QStringList& idents, const QHash<QString, QString>& cells,
                const QString& before = QStringLiteral("old"))
    {
        ScriptGrid grid;
        for (int i = 0; i < idents.size(); ++i)
            grid.AddItem(QStringLiteral("文本域\tid\t%1\t\t%2\t%3\t\t\t0\t").arg(idents[i]).arg(i + 1).arg(before));
        const CellReader read = [&](int, int column, bool* ok) {
            *ok = true;
            return cells.value(idents.value(column - 1));
        };
        QString reason;
        VolunteerRecordRules rules(vol, person, reason);
        Loaded out;
        out.complete = loadSingleRecord(grid, read, 2, &rules);
        for (int row = 1; row < grid.Rows(); ++row)
            out.values << grid.TextMatrix(row, ColValue);
        out.reason = reason;
        out.failedIdent = rules.failedIdent();
        return out;
    }

    VolunteerDefaults vol;
    VolunteerPerson person;
};

} // namespace

TEST_F(RecordRulesTest, AFirstBadValueEndsTheLoadWithItsReason)
{
    const QStringList script = {"login_name", "login_pass", "vol_true_name", "vol_address", "login_mobile"};
    const QHash<QString, QString> good = {{"login_name", "zhangsan01"}, {"login_pass", "pass1234"},
                                          {"vol_true_name", "张三"}, {"vol_address", "成都"},
                                          {"login_mobile", "13812345678"}};
    const struct {
        const char* what;
        const char* ident;
        const char* value;
        const char* reason;
    } cases[] = {
        {"a user name of two blanks", "login_name", "  ", "用户名非法：含有非法字符"},
        {"a short password", "login_pass", "a1", "密码非法：过长或者过短"},
        // Blank values that their check lets through still carry a reason.
        {"a name of two blanks", "vol_true_name", "  ", "姓名非法"},
        {"an empty address", "vol_address", "", "地址不能为空"},
        {"a bad mobile", "login_mobile", "12345", "非法手机号"},
    };
    for (const auto& c : cases) {
        QHash<QString, QString> cells = good;
        cells[c.ident] = QString::fromUtf8(c.value);
        const Loaded l = load(script, cells);
        EXPECT_FALSE(l.complete) << c.what;
        EXPECT_EQ(l.reason, QString::fromUtf8(c.reason)) << c.what;
        EXPECT_EQ(l.failedIdent, c.ident) << c.what;
        // The rows from the bad one on keep their earlier values.
        const int bad = script.indexOf(c.ident);
        for (int i = 0; i < script.size(); ++i)
            EXPECT_EQ(l.values[i], i < bad ? cells[script[i]] : QStringLiteral("old")) << c.what << " row " << i;
    }
    const Loaded all = load(script, good);
    EXPECT_TRUE(all.complete);
    EXPECT_TRUE(all.reason.isEmpty());
    EXPECT_EQ(person.VolUserName, "zhangsan01");
    EXPECT_EQ(person.VolTrueName, "张三");
    // A blank phone passes; a blank address with its check messages stays a bad record.
    EXPECT_TRUE(load({"vol_phone"}, {{"vol_phone", " "}}).complete);
    EXPECT_EQ(volunteerBadValueMessage("vol_address"), "地址不能为空！请纠正！");
    EXPECT_EQ(volunteerBadValueMessage("gender"), "");
}

TEST_F(RecordRulesTest, BlankFieldsTakeTheDefaultsAndFilledOnesStay)
{
    vol.VolCountry = "中国";
    vol.VolNative3 = "末项";
    vol.VolWork = "自贡市";
    const Loaded blank = load({"vol_nationality", "nat_district3", "district1", "vol_public_flag", "other"},
                              {{"vol_nationality", " "}, {"other", ""}});
    EXPECT_EQ(blank.values, (QStringList{"中国", "末项", "自贡市", "是", ""}));
    const Loaded filled = load({"vol_nationality", "district1"}, {{"vol_nationality", "日本"}, {"district1", "广元市"}});
    EXPECT_EQ(filled.values, (QStringList{"日本", "广元市"}));
}

TEST_F(RecordRulesTest, GenderFromTheNameUnlessTheRecordsIdSaysOtherwise)
{
    const struct {
        const char* what;
        QStringList script;
        QHash<QString, QString> cells;
        const char* gender;
    } cases[] = {
        {"a female name, no ID", {"vol_true_name", "gender"}, {{"vol_true_name", "王丽"}}, "女"},
        {"a male name, no ID", {"vol_true_name", "gender"}, {{"vol_true_name", "王刚"}}, "男"},
        {"gender before the name", {"gender", "vol_true_name"}, {{"vol_true_name", "王刚"}}, "女"},
        {"an 18-character ID with an odd digit", {"vol_true_name", "gender", "vol_cert_number"},
         {{"vol_true_name", "王丽"}, {"vol_cert_number", kId18}}, "男"},
        {"a 15-character ID with an even digit", {"vol_true_name", "vol_cert_number", "gender"},
         {{"vol_true_name", "王刚"}, {"vol_cert_number", kId15}}, "女"},
        {"the record's own gender stays", {"vol_true_name", "gender", "vol_cert_number"},
         {{"vol_true_name", "王丽"}, {"gender", "女"}, {"vol_cert_number", kId18}}, "女"},
    };
    for (const auto& c : cases) {
        const Loaded l = load(c.script, c.cells);
        ASSERT_TRUE(l.complete) << c.what;
        EXPECT_EQ(l.values[c.script.indexOf("gender")], QString::fromUtf8(c.gender)) << c.what;
    }
    // With the guess switched off the default sex is taken.
    vol.FemaleNameChars.clear();
    EXPECT_EQ(load({"vol_true_name", "gender"}, {{"vol_true_name", "王丽"}}).values[1], "男");
}

TEST_F(RecordRulesTest, TheBirthDateComesFromThisRecordsIdWhereverItsRowIs)
{
    const QStringList dateRows = {"vol_reg_year", "vol_reg_month", "vol_reg_day"};
    // The date rows before the ID row: the previous record's number must not be used.
    person.VolIdNumber = QStringLiteral("110101198512241234");
    const Loaded before = load(dateRows + QStringList{"vol_cert_number"},
                               {{"vol_reg_day", "31日"}, {"vol_cert_number", kId18}});
    EXPECT_EQ(before.values.mid(0, 3), (QStringList{"1990年", "03月", "07日"}));
    EXPECT_EQ(person.VolIdNumber, kId18);
    const Loaded shortId = load(QStringList{"vol_cert_number"} + dateRows, {{"vol_cert_number", kId15}});
    EXPECT_EQ(shortId.values.mid(1), (QStringList{"1990年", "03月", "07日"}));
    // No ID row in the script: the values stay as read.
    const Loaded none = load(dateRows, {{"vol_reg_year", "2000年"}});
    EXPECT_EQ(none.values, (QStringList{"2000年", "", ""}));
}

TEST_F(RecordRulesTest, TheNinthBlankBoxOfEachGroupIsTicked)
{
    QStringList stag(10, QStringLiteral("stag_vol"));
    const Loaded tags = load(stag, {});
    EXPECT_EQ(tags.values.indexOf("是"), 8);
    EXPECT_EQ(tags.values.count("是"), 1);

    QStringList stype;
    for (int i = 1; i <= 9; ++i)
        stype << QStringLiteral("stype_%1").arg(i);
    const Loaded types = load(stype, {});
    EXPECT_EQ(types.values.indexOf("是"), 0);
    EXPECT_EQ(types.values.count("是"), 1);
    // Eight blank rows tick nothing.
    EXPECT_FALSE(load(stype.mid(1), {}).values.contains("是"));
}
