// The frame pick "拾取框架号": the numbered frame is confirmed by the marker text, in its page
// text (lower-cased) or in one of its short elements, and remembered as the setting "FrameN".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/UserSettings.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_scan/FormFrameSearch.h"
#include "SitesWindow.h"

using namespace ffill;
using namespace ffill::test;

TEST(FrameChoice, TheMarkerConfirmsTheFrameOrTheUserIsWarned)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    s.chooseSite(0);
    s.open(s.url("/sites/fc_frames.html"));
    ASSERT_TRUE(s.waitForPage("/sites/fc_frames.html"));

    struct Case {
        const char* frame;
        const char* marker;
        bool confirmed;
    };
    const Case cases[] = {
        {"1", "welcome", true},    // in the frame's text, whatever its case there
        {"1", "ABC", true},        // capitals: only a short element holds them as typed
        {"1", "Welcome", true},    // likewise, in a paragraph of a few characters
        {"1", "LONGCAP", false},   // capitals in elements of 50 characters or more only
        {"0", "welcome", false},   // another frame
        {"5", "welcome", false},   // no such frame
        {"2", "welcome", false},   // a frame of another origin: named with its address
        {"x", "abc", false},       // no number: frame 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " " + c.marker);
        UserSettings::write(QStringLiteral("FrameN"), QStringLiteral("before"));
        retype(*s.ui, w.TFrames, QString::fromUtf8(c.frame));
        retype(*s.ui, w.TToken, QString::fromUtf8(c.marker));
        s.ui->clearTrace();
        s.ui->click(QStringLiteral("CmdGetFrame"));
        EXPECT_EQ(w.UpDF->Max(), 2);
        EXPECT_EQ(UserSettings::read(QStringLiteral("FrameN")),
                  c.confirmed ? QString::fromUtf8(c.frame) : QStringLiteral("before"));
        const QList<QJsonObject> boxes = s.ui->boxes();
        if (c.confirmed) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            const QString foreign = foreignFrameMessage(s.server->url("/sites/fc_marked.html", "localhost"));
            EXPECT_EQ(boxes[0].value("text").toString(),
                      QString(c.frame) == "2"
                          ? QString(foreign).replace("\r\n", "\n")
                          : QStringLiteral("您所指定的标志性文字在本框架下未找到，请更改框架编号或者更改标志性文字后再重新拾取！"));
            EXPECT_EQ(boxes[0].value("icon").toString(), QStringLiteral("exclamation"));
        }
    }

    // A page without frames: multi-frame mode is switched off.
    s.ui->setChecked(QStringLiteral("ChFrames"), true);
    ASSERT_TRUE(w.MultiFrameMode);
    s.open(s.url("/sites/s7_other.html"));
    s.ui->clearTrace();
    s.ui->click(QStringLiteral("CmdGetFrame"));
    ASSERT_EQ(s.ui->boxes().size(), 1);
    EXPECT_EQ(s.ui->boxes()[0].value("text").toString(), QStringLiteral("本网页不是多框架结构！"));
    EXPECT_FALSE(w.ChFrames->isChecked());
    EXPECT_FALSE(w.MultiFrameMode);
    EXPECT_EQ(w.UpDF->Max(), -1);

    // A marker left blank becomes the window's caption when the focus leaves the box.
    retype(*s.ui, w.TToken, QStringLiteral("   "));
    s.ui->click(QStringLiteral("TFrames"));
    EXPECT_EQ(w.TToken->text(), QStringLiteral("岚杉青禾云枢"));
}
