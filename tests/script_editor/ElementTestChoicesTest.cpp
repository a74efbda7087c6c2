// The radio-group, check-box and select-list tests on a live page: what each one changes on
// the page and what it records for the confirmation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "ElementTestWindow.h"
#include "common/Dispatcher.h"
#include "script_editor/ScriptEditor.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const QString kChoices = QStringLiteral("/elemtest_choices.html");

QString checkedIds(ElementTestWindow& t, const QStringList& ids)
{
    QStringList on;
    for (const QString& id : ids) {
        if (t.checked(id))
            on << id;
    }
    return on.join(QLatin1Char(','));
}

} // namespace

TEST(ElementTestRadio, ChecksTheFirstMemberWhoseValueIsTheChosenText)
{
    ElementTestWindow& t = ElementTestWindow::get();
    const QStringList radios = {"sex1", "sex2", "pairA", "pairB", "sizeS", "sizeE", "solo"};
    struct Case {
        QString entry;
        QString chosen;
        QString checkedAfter;
    };
    const QList<Case> cases = {
        {"name=sex", "2", "sex2"},
        {"name=sex=@@", "1", "sex1"},      // a confirmed entry: the name before the mark
        {"name=pair", "x", "pairA"},       // two members of that value: the first
        {"name=size", "a", ""},            // letter case counts
        {"name=size", "", "sizeE"},        // an empty text finds the empty value
        {"id=solo", "1", "solo"},          // one radio button is a group of one, as the run ticks it
        {"input=6", "1", "solo"},          // a radio button listed alone by its ordinal
        {"input=6", "2", ""},              // ... has the chosen value or is left as it is
        {"name=gone", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString() + " / " + c.chosen.toStdString());
        ASSERT_TRUE(t.load(kChoices));
        t.settle();
        t.setEntries(ElementKind::Radio, {"name=other", c.entry}, 1);
        t.setOptions({"1", "2"}, c.chosen);
        t.w().CmdConfirm->setEnabled(false);

        t.w().scriptEditor->List2_DblClick();

        EXPECT_EQ(checkedIds(t, radios), c.checkedAfter);
        // A group the page has not: the test says so and leaves CmdConfirm as it was.
        EXPECT_EQ(t.w().CmdConfirm->isEnabled(), c.entry != "name=gone");
        EXPECT_EQ(t.w().ActiveList, 2);
    }
}

TEST(ElementTestCheckBox, ClicksTheBoxAndRecordsItsState)
{
    ElementTestWindow& t = ElementTestWindow::get();
    ASSERT_TRUE(t.load(kChoices));
    FFill& w = t.w();

    // Each test toggles the box: two tests record opposite results.
    t.setEntries(ElementKind::Check, {"name=agree"}, 0);
    w.scriptEditor->List3_DblClick();
    EXPECT_TRUE(t.checked("agree"));
    EXPECT_EQ(w.CheckTestResult.toString(), "是");
    Dispatcher::press(w.CmdTest);
    EXPECT_FALSE(t.checked("agree"));
    EXPECT_EQ(w.CheckTestResult.toString(), "否");

    // Three boxes share a name on a generic site: the first of them is the row's box, as the
    // run ticks it.
    w.CmdConfirm->setEnabled(false);
    t.setEntries(ElementKind::Check, {"name=agree=@@", "name=hobby"}, 1);
    w.scriptEditor->List3_DblClick();
    EXPECT_EQ(checkedIds(t, {"hobby0", "hobby1", "hobby2"}), "hobby0");
    EXPECT_EQ(w.CheckTestResult.toString(), "是");
    EXPECT_TRUE(w.CmdConfirm->isEnabled());

    // A confirmed entry is looked up by the name before its mark; an ordinal entry counts
    // the page's INPUT elements (the ninth is the first "hobby" box, ticked just now).
    t.setEntries(ElementKind::Check, {"name=agree=@@", "input=8"}, 0);
    w.scriptEditor->List3_DblClick();
    EXPECT_TRUE(t.checked("agree"));
    t.setEntries(ElementKind::Check, {"name=agree=@@", "input=8"}, 1);
    w.scriptEditor->List3_DblClick();
    EXPECT_FALSE(t.checked("hobby0"));
    EXPECT_EQ(w.CheckTestResult.toString(), "否");
}

TEST(ElementTestCheckBox, VolunteerSitesTellSameNameBoxesApartByListPosition)
{
    ElementTestWindow& t = ElementTestWindow::get();
    struct Case {
        int site;
        int param;
        QStringList entries;
        QStringList items;
        int index;
        QString checkedAfter;
        QString result;        // CheckTestResult after the test ("-" as before)
        int stagVolOrdinal;    // -1: not written
    };
    const QStringList hobbyItems = {"a", "b", "c", "d", "hobby", "hobby", "hobby"};
    const QStringList hobbyEntries = {"name=a", "name=b", "name=c", "name=d", "name=hobby",
                                      "name=hobby", "name=hobby"};
    const QList<Case> cases = {
        // Site 3: the distance from the first item of the same text picks the box.
        {3, 0, hobbyEntries, hobbyItems, 6, "hobby2", "是", 2},
        {3, 0, hobbyEntries, hobbyItems, 4, "hobby0", "是", 0},
        // Site 3, a unique name: clicked once, not twice.
        {3, 0, {"name=x", "name=agree"}, {"x", "agree"}, 1, "agree", "是", 0},
        // Site 7, first parameter: the position among the "stag_vol" items.
        {7, 0, {"name=stag_vol", "name=stype_1", "name=stag_vol", "name=stag_vol"},
         {"stag_vol", "stype_1", "stag_vol", "stag_vol"}, 3, "stag2", "是", -1},
        // Site 7, another parameter: nothing is clicked or recorded.
        {7, 1, {"name=stag_vol", "name=agree"}, {"stag_vol", "agree"}, 1, "", "-", -1},
    };
    const QStringList boxes = {"agree", "hobby0", "hobby1", "hobby2", "stag0", "stag1", "stag2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("site %1/%2 item %3").arg(c.site).arg(c.param).arg(c.index).toStdString());
        ASSERT_TRUE(t.load(kChoices));
        t.settle();
        FFill& w = t.w();
        w.CheckTestResult = QStringLiteral("-");
        w.StagVolOrdinal = -1;
        t.setSite(c.site, c.param);
        t.setEntries(ElementKind::Check, c.entries, c.index, c.items);

        w.scriptEditor->List3_DblClick();

        EXPECT_EQ(checkedIds(t, boxes), c.checkedAfter);
        EXPECT_EQ(w.CheckTestResult.toString(), c.result);
        EXPECT_EQ(w.StagVolOrdinal, c.stagVolOrdinal);
        EXPECT_TRUE(w.CmdConfirm->isEnabled());
    }
}

TEST(ElementTestSelect, ChoosesByOptionTextAndRunsTheDistrictCascades)
{
    ElementTestWindow& t = ElementTestWindow::get();
    struct Case {
        QString name;
        int site;
        QStringList entries;
        int index;
        QString chosen;
        QString prov;       // the tested select's value afterwards
        QString zyCity;
        QString areateam;
        QString log;        // change handlers that ran, in order
    };
    const QStringList options = {"Beijing", "Shanghai", "Shanghai"};
    const QList<Case> cases = {
        // The select takes the first option of that text, as a person chooses it: its own
        // handler runs.
        {"generic", 0, {"id=prov"}, 0, "Shanghai", "sh", "", "0", "prov-change;"},
        {"letter case counts", 0, {"id=prov"}, 0, "shanghai", "bj", "", "0", ""},
        // Site 2, item 1: "zy_city" takes the same value and its handler runs.
        {"site 2 cascade", 2, {"id=x", "id=prov"}, 1, "Shanghai", "sh", "sh", "0", "prov-change;zy_city=sh;"},
        {"site 2 without a match", 2, {"id=x", "id=prov"}, 1, "Tianjin", "bj", "", "0", ""},
        {"site 2, item 0", 2, {"id=prov"}, 0, "Shanghai", "sh", "", "0", "prov-change;"},
        // Ordinal entries run no cascade.
        {"site 2 ordinal", 2, {"id=x", "order=0"}, 1, "Shanghai", "sh", "", "0", "prov-change;"},
        // Site 3, item 3: "areateam" takes the chosen position, then its own handler and the
        // fourth select's run (a listener added by the page is not the handler).
        {"site 3 cascade", 3, {"id=a", "id=b", "id=c", "id=prov"}, 3, "Shanghai", "sh", "", "2",
         "prov-change;areateam=2;fourth-change;"},
        {"site 3 typed text", 3, {"id=a", "id=b", "id=c", "id=prov"}, 3, "Tianjin", "bj", "", "",
         "areateam=;fourth-change;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(t.load(kChoices));
        t.settle();
        t.setSite(c.site);
        t.setEntries(ElementKind::Select, c.entries, c.index);
        t.setOptions(options, c.chosen);
        if (c.chosen == "Shanghai")
            t.w().CmbList->setCurrentIndex(2);  // the second "Shanghai": position 2

        t.w().scriptEditor->List4_DblClick();

        EXPECT_EQ(t.valueOf("prov"), c.prov);
        EXPECT_EQ(t.valueOf("zy_city"), c.zyCity);
        EXPECT_EQ(t.valueOf("areateam"), c.areateam);
        EXPECT_EQ(t.valueOf("log"), c.log);
        EXPECT_TRUE(t.w().CmdConfirm->isEnabled());
    }

    // A select the page does not have ends the test before its end step.
    ASSERT_TRUE(t.load(kChoices));
    t.settle();
    t.setEntries(ElementKind::Select, {"id=gone"}, 0);
    t.w().scriptEditor->List4_DblClick();
    EXPECT_FALSE(t.w().CmdConfirm->isEnabled());
    EXPECT_EQ(t.w().ActiveList, 4);
}
