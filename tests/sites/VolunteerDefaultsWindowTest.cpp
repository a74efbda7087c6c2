// The volunteer defaults window as the user meets it: shown when site 7 is chosen, confirmed
// with its button or closed with its close box, reloaded when a station is picked, with the
// station's saved file in the data folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/LegacyText.h"
#include "main_window/FFill.h"
#include "sites/Sites.h"
#include "sites/VolParamsFile.h"
#include "sites/VolunteerDefaultsWindow.h"
#include "SitesWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class DefaultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s = &SitesWindow::get();
        QFile::remove(volParamsPath(w().DataDir, "sc"));
        QFile::remove(volParamsPath(w().DataDir, "hn"));
        SetBuiltinVolDefaults(w().sites->Vol, 0);
        s->chooseSite(7);
        // A station picked again reloads the window from the station's file.
        pickStation(0);
    }
    void TearDown() override
    {
        if (w().CmbVol->currentIndex() != 0)
            pickStation(0);
    }

    FFill& w() { return s->w(); }
    VolunteerDefaultsWindow* window() { return volunteerDefaultsWindow(w()); }
    QComboBox* combo(const char* name) { return window()->findChild<QComboBox*>(name); }
    QString text(const char* name) { return combo(name)->currentText(); }
    void pickStation(int index)
    {
        s->ui->select(QStringLiteral("CmbVol"), index);
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(window()->isVisible());
    }
    // The user replaces a level combo's text (Chinese characters come from the input method,
    // as they do for a user) and leaves the combo with Tab.
    void typeLevel(const char* name, const QString& typed)
    {
        QLineEdit* edit = combo(name)->lineEdit();
        retype(*s->ui, edit, QString());
        QInputMethodEvent input;
        input.setCommitString(typed);
        QApplication::sendEvent(edit, &input);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QStringList savedLines(const char* code)
    {
        bool read = false;
        const QStringList lines = readLegacyLines(volParamsPath(w().DataDir, code), &read);
        return read ? lines : QStringList{"<none>"};
    }
    QStringList boxes()
    {
        QStringList out;
        for (const QJsonObject& box : s->ui->boxes())
            out << box.value("icon").toString() + '|' + box.value("text").toString();
        return out;
    }

    SitesWindow* s = nullptr;
};

} // namespace

TEST_F(DefaultsWindowTest, FirstUseShowsTheStationsValuesAndTheConfirmSavesThem)
{
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("志愿者默认设置项"));
    const struct {
        const char* combo;
        const char* shown;
    } shown[] = {
        {"CmbCountry", "中国"},   {"CmbIDType", "内地居民身份证"}, {"CmbSex", "男"},
        {"CmbPolitical", "群众"}, {"CmbEthetic", "汉族"},         {"CmbBirthFrom", "四川省"},
        {"CmbNative2", "首项"},   {"CmbHouse4", "首项"},           {"CmbWork3", "首项"},
        {"CmbHouse", "成都市"},   {"CmbWork", "成都市"},           {"CmbEduDegree", "其他"},
        {"CmbJob", "其他"},       {"CmbInvite", "是"},             {"CmbVolType", "其他"},
        {"CmbWorkType", "社会志愿"},
    };
    for (const auto& c : shown)
        EXPECT_EQ(text(c.combo), QString::fromUtf8(c.shown)) << c.combo;
    EXPECT_EQ(combo("CmbWork")->count(), 21);
    EXPECT_EQ(combo("CmbCountry")->count(), 244);
    // Loading the window leaves the shared texts at their built-in values.
    EXPECT_EQ(w().sites->Vol.VolPolitical, QStringLiteral("其他"));
    EXPECT_FALSE(w().sites->Vol.FemaleNameChars.isEmpty());

    // "No" changes nothing.
    s->ui->answer("no");
    s->ui->click("Command1");
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(savedLines("sc"), QStringList{"<none>"});
    EXPECT_EQ(w().sites->Vol.VolPolitical, QStringLiteral("其他"));

    s->ui->answer("yes");
    s->ui->click("Command1");
    EXPECT_EQ(boxes().last(), QStringLiteral("information|确认默认值设置正确？"));
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(w().sites->Vol.VolPolitical, QStringLiteral("群众"));
    const QStringList lines = savedLines("sc");
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], " 0 ");
    EXPECT_EQ(lines[1], " 0 ");
    EXPECT_EQ(lines[2], " 22 ");
    EXPECT_EQ(lines[18], " 14 ");
    EXPECT_EQ(lines[21], " 0 ");
    QFile file(volParamsPath(w().DataDir, "sc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith(" 0 \r\n"));
}

TEST_F(DefaultsWindowTest, TypedLevelValuesAreTidiedSavedByTheCloseBoxAndRestoredAsTyped)
{
    typeLevel("CmbNative2", QStringLiteral("  东城区  "));
    typeLevel("CmbNative3", QStringLiteral("   "));
    typeLevel("CmbHouse2", QStringLiteral("一二三四五六七八九十拾壹"));
    // A typed value that reads as a number is a value, not a list index.
    typeLevel("CmbWork2", QStringLiteral("12"));
    EXPECT_EQ(text("CmbNative2"), QStringLiteral("东城区"));
    EXPECT_EQ(text("CmbNative3"), QStringLiteral("首项"));
    EXPECT_EQ(text("CmbHouse2"), QStringLiteral("一二三四五六七八九十"));

    // The close box saves without asking and only hides the window.
    s->ui->click("CloseBox");
    EXPECT_TRUE(boxes().isEmpty());
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(w().sites->Vol.VolNative2, QStringLiteral("东城区"));
    EXPECT_EQ(w().sites->Vol.VolWork2, QStringLiteral("12"));
    const QStringList lines = savedLines("sc");
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[16], QStringLiteral("东城区"));  // CmbNative2
    EXPECT_EQ(lines[15], QStringLiteral(" 0 "));    // CmbNative3 back on "首项"
    EXPECT_EQ(lines[7], QStringLiteral("12"));      // CmbWork2

    // Reloaded from the file, every typed value comes back as typed.
    pickStation(0);
    EXPECT_EQ(text("CmbNative2"), QStringLiteral("东城区"));
    EXPECT_EQ(text("CmbHouse2"), QStringLiteral("一二三四五六七八九十"));
    EXPECT_EQ(text("CmbWork2"), QStringLiteral("12"));

    // Edits that were neither confirmed nor closed are dropped by a station pick; the shared
    // texts keep what was last saved.
    s->ui->select(QStringLiteral("CmbSex"), 1);
    ASSERT_EQ(text("CmbSex"), QStringLiteral("女"));
    pickStation(0);
    EXPECT_EQ(text("CmbSex"), QStringLiteral("男"));
    EXPECT_EQ(w().sites->Vol.VolSex, QStringLiteral("男"));
}

TEST_F(DefaultsWindowTest, AnotherStationsFileFillsItsCitiesFirstAndAFailedSaveIsReported)
{
    // A file of three lines: the service city by index, a residence line that fits no item,
    // the province; the lines it lacks keep the first-use values.
    ASSERT_TRUE(writeLegacyLines(volParamsPath(w().DataDir, "hn"), {" 3 ", "上海市", " 17 "}));
    pickStation(1);
    EXPECT_EQ(combo("CmbWork")->count(), 14);
    EXPECT_EQ(text("CmbWork"), QStringLiteral("衡阳市"));
    EXPECT_EQ(text("CmbHouse"), QStringLiteral("长沙市"));
    EXPECT_EQ(text("CmbBirthFrom"), QStringLiteral("湖南省"));
    EXPECT_EQ(text("CmbPolitical"), QStringLiteral("群众"));
    EXPECT_EQ(text("CmbNative2"), QStringLiteral("首项"));

    // The station's file cannot be written: the user is told, the shared texts are set.
    const QString path = volParamsPath(w().DataDir, "hn");
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    s->ui->answer("yes");
    s->ui->click("Command1");
    EXPECT_EQ(boxes().last(), "critical|志愿者默认设置项无法保存：" + QDir::toNativeSeparators(path));
    EXPECT_EQ(w().sites->Vol.VolWork, QStringLiteral("衡阳市"));
    QDir(path).removeRecursively();
}
