// The form initialisation on a started main window and pages of a loopback server.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/Dispatcher.h"
#include "common/ItemTexts.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_scan/ScanWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

QStringList boxTexts(const UiDriver& ui)
{
    QStringList texts;
    for (const QJsonObject& box : ui.boxes())
        texts << box.value(QStringLiteral("text")).toString();
    return texts;
}

int tagCount(FFill& w, const QString& tagName)
{
    return w.PageDocument.call(QStringLiteral("tagCount"), {tagName}).value.toInt();
}

} // namespace

TEST(FormInit, ClickFillsTheSixListsWithItemsAndEntries)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = s.w();
    s.open(s.url(QStringLiteral("/scan_form.html")));
    setTag(w.CmdInit, QString());
    w.ChMul->setChecked(true);
    setTag(w.ChMul, QStringLiteral("1"));

    s.ui->click(QStringLiteral("CmdInit"));

    struct Expected {
        QListWidget* list;
        QStringList items;
        const QString* joined;
        const QStringList* entries;
        QStringList entryTexts;
    };
    const Expected expected[] = {
        {w.List1,
         {"user", "email", "单行文本框3", "memo", "score1", "score2", "score3"},
         &w.TextEntriesJoined,
         &w.TextEntries,
         {"id=user", "name=email", "input=3", "id=memo", "id=score1", "id=score2", "id=score3"}},
        {w.List2, {"sex", "solo"}, &w.RadioEntriesJoined, &w.RadioEntries, {"name=sex", "name=solo"}},
        {w.List3, {"agree"}, &w.CheckEntriesJoined, &w.CheckEntries, {"id=agree"}},
        {w.List4, {"city", "列表项1"}, &w.SelectEntriesJoined, &w.SelectEntries, {"id=city", "order=1"}},
        {w.List5, {"go"}, &w.SubmitEntriesJoined, &w.SubmitEntries, {"id=go"}},
        {w.List6, {"photo"}, &w.FileEntriesJoined, &w.FileEntries, {"id=photo"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.list->objectName().toStdString());
        EXPECT_EQ(itemTexts(e.list), e.items);
        EXPECT_TRUE(e.list->isEnabled());
        EXPECT_EQ(*e.joined, e.entryTexts.join(QLatin1Char('\t')) + QLatin1Char('\t'));
        // k items give k + 1 elements, the last one empty.
        EXPECT_EQ(*e.entries, e.entryTexts + QStringList{QString()});
    }

    EXPECT_EQ(tag(w.CmdInit), QStringLiteral("1"));
    EXPECT_EQ(w.PageDocument.frame(), FramePath{});
    EXPECT_FALSE(w.MultiFrameMode);
    for (QWidget* c : std::initializer_list<QWidget*>{w.CmdInit, w.CmdOpen, w.CmdTest, w.ChXLS,
                                                      w.TData, w.TNum, w.UpDown1, w.CmbVol})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w.CmdTry->isEnabled()) << "no script rows";
    EXPECT_TRUE(tag(w.ChMul).isEmpty());
    EXPECT_FALSE(w.ChMul->isChecked());
    EXPECT_FALSE(w.ChMul->isEnabled());
    EXPECT_EQ(w.UpDown1->Max(), tagCount(w, QStringLiteral("*")) - 1);
    // A page without frames: maximum -1, spinner enabled.
    EXPECT_EQ(w.UpDF->Max(), -1);
    EXPECT_TRUE(w.UpDF->isEnabled());
    EXPECT_EQ(s.ui->beeps(), 0);
    EXPECT_TRUE(s.ui->boxes().isEmpty());
}

// A web address in a tag (a hidden field's value, an image button's picture) is markup: every
// field of the page is listed, the image buttons with the submit button.
TEST(FormInit, AddressesInTagsAreMarkup)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = s.w();
    s.open(s.url(QStringLiteral("/scan_addresses.html")));
    s.ui->click(QStringLiteral("CmdInit"));
    EXPECT_EQ(itemTexts(w.List1), (QStringList{"user", "pwd", "after"}));
    EXPECT_EQ(itemTexts(w.List5), (QStringList{"pic", "pic2", "go"}));
    EXPECT_EQ(w.SubmitEntriesJoined, QStringLiteral("name=pic\tname=pic2\tname=go\t"));
}

TEST(FormInit, RefusalsAndTheUpdateOffer)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = s.w();
    s.open(s.url(QStringLiteral("/scan_noform.html")));
    // A first click makes the window active, so that the focus counts below.
    s.ui->click(QStringLiteral("CmdInit"));
    ASSERT_EQ(tag(w.CmdInit), QStringLiteral("1"));
    s.open(s.url(QStringLiteral("/scan_form.html")));

    int updatePresses = 0;
    Dispatcher::connectClick(w.CmdUpdate, [&](Origin) { ++updatePresses; });

    struct Case {
        const char* name;
        bool tryRunning;
        bool fillRunning;
        bool userClick;       // a click on CmdInit, else a press with the focus on CmbUrls
        const char* updateAnswer;  // CmdUpdate enabled and the offer answered; nullptr: none
        bool initialises;
        int beeps;
    };
    const Case cases[] = {
        {"try-fill running, press", true, false, false, nullptr, false, 1},
        {"fill running, user click", false, true, true, nullptr, false, 1},
        {"fill running, press from code", false, true, false, nullptr, true, 0},
        {"update offer taken", false, false, true, "ok", false, 0},
        {"update offer declined", false, false, true, "cancel", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.settle();
        updatePresses = 0;
        w.List1->clear();
        setTag(w.CmdInit, QString());
        w.TryRunning = c.tryRunning;
        w.FillRunning = c.fillRunning;
        w.FailLogState = 1;
        if (c.updateAnswer) {
            w.CmdUpdate->setEnabled(true);
            s.ui->answer(QString::fromLatin1(c.updateAnswer));
        }
        if (c.userClick) {
            s.ui->click(QStringLiteral("CmdInit"));
        } else {
            w.CmbUrls->setFocus();
            Dispatcher::press(w.CmdInit);
        }
        w.TryRunning = w.FillRunning = false;

        EXPECT_EQ(s.ui->beeps(), c.beeps);
        EXPECT_EQ(tag(w.CmdInit), c.initialises ? QStringLiteral("1") : QString());
        EXPECT_EQ(w.List1->count(), c.initialises ? 7 : 0);
        if (c.updateAnswer) {
            EXPECT_EQ(boxTexts(*s.ui), QStringList{QStringLiteral("您有更新版本，建议先更新！  立即更新？")});
            EXPECT_EQ(updatePresses, QLatin1String(c.updateAnswer) == QLatin1String("ok") ? 1 : 0);
        }
        if (c.name == std::string("fill running, press from code"))
            EXPECT_EQ(w.FailLogState, 1) << "a fill run keeps its failed-records list";
    }
    Dispatcher::connectClick(w.CmdUpdate, [](Origin) {});
    w.CmdUpdate->setEnabled(false);
}

TEST(FormInit, FramedPagesAndPagesWithoutForm)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = s.w();

    // A page with frames while the multi-frame search is off: a message, the old lists stay.
    s.open(s.url(QStringLiteral("/scan_form.html")));
    s.ui->click(QStringLiteral("CmdInit"));
    ASSERT_EQ(w.List1->count(), 7);
    s.open(s.url(QStringLiteral("/scan_frames.html")));
    w.List1->addItem(QStringLiteral("kept"));
    setTag(w.CmdInit, QString());
    s.ui->clearTrace();
    s.ui->click(QStringLiteral("CmdInit"));
    EXPECT_EQ(boxTexts(*s.ui), QStringList{QStringLiteral("暂未支持多Frames网页，敬请期待或者定制！")});
    EXPECT_EQ(itemTexts(w.List1), QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(tag(w.CmdInit).isEmpty());
    EXPECT_TRUE(w.CmdInit->isEnabled());
    EXPECT_FALSE(w.CmbVol->isEnabled());
    // Two frames: maximum 1, enabled.
    EXPECT_EQ(w.UpDF->Max(), 1);
    EXPECT_TRUE(w.UpDF->isEnabled());

    // A right-button release with Shift turns the search on only until the next run starts.
    QTest::mouseClick(w.CmdInit, Qt::RightButton, Qt::ShiftModifier, w.CmdInit->rect().center());
    EXPECT_TRUE(w.MultiFrameMode);
    s.ui->clearTrace();
    s.ui->click(QStringLiteral("CmdInit"));
    EXPECT_FALSE(w.MultiFrameMode);
    EXPECT_EQ(s.ui->boxes().size(), 1);

    // With the search on, the form is scanned in the frame that the frame box names. A number
    // that names no frame, or a frame without a form, is said in a box, and the first frame
    // with a form is scanned instead, its number put into the box. A fill run's own
    // initialisation notes it in the trace and keeps the number the user set.
    s.ui->setChecked(QStringLiteral("ChFrames"), true);
    const struct {
        const char* frameBox;
        bool fillRunning;
        const char* message;
        const char* frameBoxAfter;
    } cases[] = {
        {"0", false, "框架号0所指的框架中没有可供录入的表单。\r\n本次初始化的是框架1中的表单，框架号已改为1。", "1"},
        {"1", false, "", "1"},
        {"5", false,
         "框架号5所指的框架在本网页中不存在（本网页共有2个框架，从0起编号）。\r\n"
         "本次初始化的是框架1中的表单，框架号已改为1。",
         "1"},
        {"0", true, "框架号0所指的框架中没有可供录入的表单。\r\n本次初始化的是框架1中的表单。", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frameBox) + (c.fillRunning ? " in a fill run" : ""));
        w.TFrames->selectAll();
        s.ui->type(QStringLiteral("TFrames"), QString::fromUtf8(c.frameBox));
        ASSERT_EQ(w.TFrames->text(), QString::fromUtf8(c.frameBox));
        s.ui->clearTrace();
        if (c.fillRunning) {
            w.FillRunning = true;
            Dispatcher::press(w.CmdInit);
            w.FillRunning = false;
        } else {
            s.ui->click(QStringLiteral("CmdInit"));
        }
        const QString message = QString::fromUtf8(c.message);
        QStringList notes;
        for (const QJsonObject& event : s.ui->trace()) {
            if (event.value(QStringLiteral("kind")).toString() == QStringLiteral("note"))
                notes << event.value(QStringLiteral("text")).toString();
        }
        EXPECT_EQ(boxTexts(*s.ui), c.fillRunning || message.isEmpty()
                                       ? QStringList{}
                                       : QStringList{QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))});
        EXPECT_EQ(notes, c.fillRunning ? QStringList{message} : QStringList{});
        EXPECT_EQ(itemTexts(w.List1), QStringList{QStringLiteral("inner")});
        EXPECT_EQ(itemTexts(w.List5), QStringList{QStringLiteral("send")});
        EXPECT_TRUE(w.ChFrames->isChecked());
        EXPECT_EQ(w.TFrames->text(), QString::fromUtf8(c.frameBoxAfter));
        EXPECT_EQ(w.PageDocument.frame(), FramePath{1});
        EXPECT_EQ(tag(w.CmdInit), QStringLiteral("1"));
    }
    // The lists' look-ups go to that frame.
    s.clickItem(QStringLiteral("List1"), 0);
    EXPECT_EQ(w.TTest->toPlainText(), QStringLiteral("in-frame"));

    // No form anywhere: a message, yet the page counts as initialised and can be tested.
    s.settle();
    s.open(s.url(QStringLiteral("/scan_noform.html")));
    setTag(w.CmdInit, QString());
    s.ui->click(QStringLiteral("CmdInit"));
    EXPECT_EQ(boxTexts(*s.ui), QStringList{QStringLiteral("该网页没有可供录入的表单！")});
    EXPECT_EQ(tag(w.CmdInit), QStringLiteral("1"));
    EXPECT_TRUE(w.CmdTest->isEnabled());
    EXPECT_TRUE(w.CmbVol->isEnabled());
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(w.TextEntries.isEmpty()) << "an empty list has no element";
    EXPECT_FALSE(w.TNum->isEnabled()) << "no text fields and no submit elements";

    // The same answer page initialised by the program during a fill run: no box.
    setTag(w.CmdInit, QString());
    s.ui->clearTrace();
    w.FillRunning = true;
    Dispatcher::press(w.CmdInit);
    w.FillRunning = false;
    EXPECT_TRUE(boxTexts(*s.ui).isEmpty());
    EXPECT_EQ(tag(w.CmdInit), QStringLiteral("1"));
}

TEST(FormInit, UnreadableDocumentOpensThePageAgainAndEnds)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = s.w();
    s.open(s.url(QStringLiteral("/scan_form.html")));
    s.ui->click(QStringLiteral("CmdInit"));
    ASSERT_EQ(w.List1->count(), 7);
    setTag(w.CmdInit, QString());
    s.server->clearRequests();

    // No bound browser: nothing can be read, so the open command runs (it binds the embedded
    // browser again) and the initialisation ends without marking the page.
    w.PageBrowser = nullptr;
    Dispatcher::press(w.CmdInit);

    EXPECT_FALSE(s.server->requestsTo(QStringLiteral("/scan_form.html")).isEmpty());
    EXPECT_EQ(w.PageBrowser, static_cast<PageBrowser*>(w.WBBrowser));
    EXPECT_EQ(w.List1->count(), 0) << "the open command's reset";
    EXPECT_TRUE(tag(w.CmdInit).isEmpty());
    EXPECT_TRUE(w.CmdInit->isEnabled());
    EXPECT_TRUE(w.CmdOpen->isEnabled());
    EXPECT_TRUE(s.ui->boxes().isEmpty());
}
