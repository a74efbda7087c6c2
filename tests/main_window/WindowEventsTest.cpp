// The main window's smaller handlers: the elapsed-time ticker, the status bar's home-page
// link, the help window and the layout when the window changes size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

#include "support/UiDriver.h"
#include "support/WindowGeometry.h"
#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/HelpWindow.h"
#include "main_window/StatusBar.h"
#include "main_window/Ticker.h"
#include "script_editor/ScriptGrid.h"

using namespace ffill;
using namespace ffill::test;

namespace {

TEST(Ticker, ElapsedTimeText)
{
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        // From one day on the date after the zero date is shown too.
        {86400, "1899/12/31 00:00:00"},
        {86400 * 3 + 7, "1900/1/2 00:00:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elapsedTimeText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(Ticker, TimerTicksShowTheCountBeforeTheIncrement)
{
    UiDriver ui;
    FFill& w = ui.create();
    // As a run starts it: Tag "0", shortened interval for the test.
    setTag(w.Timer1, QStringLiteral("0"));
    w.Timer1->setInterval(20);
    w.Timer1->start();
    ASSERT_TRUE(waitUntil([&] { return tag(w.Timer1) == QLatin1String("3"); }, 5000, 5));
    w.Timer1->stop();
    EXPECT_EQ(w.TTime->text(), QStringLiteral("共耗时：00:00:02"));

    // A tag that is no number counts from zero.
    setTag(w.Timer1, QStringLiteral("abc"));
    Timer1_Timer(w);
    EXPECT_EQ(w.TTime->text(), QStringLiteral("共耗时：00:00:00"));
    EXPECT_EQ(tag(w.Timer1), QStringLiteral("1"));
}

TEST(StatusBarLink, OnlyTheHomePanelOffersTheTwoPages)
{
    UiOptions options;
    options.updateServer = QStringLiteral("http://127.0.0.1:9/");
    options.config.insert(QStringLiteral("update/home"), QStringLiteral("http://127.0.0.1:9/second/"));
    // A recording stand-in for the desktop's opener, so that no real browser starts.
    QTemporaryDir bin;
    const QString record = bin.filePath(QStringLiteral("opened.txt"));
    {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(record).toUtf8());
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    options.environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    options.environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), std::nullopt);
    options.environment.insert(QStringLiteral("DESKTOP_SESSION"), std::nullopt);
    UiDriver ui(options);
    ui.create();

    ui.answer(QStringLiteral("yes"));
    ui.answer(QStringLiteral("no"));
    ui.answer(QStringLiteral("cancel"));
    for (int i = 0; i < 3; ++i)
        ui.doubleClick(QStringLiteral("SBPanel1"));
    for (int panel = 2; panel <= 6; ++panel)
        ui.doubleClick(QStringLiteral("SBPanel%1").arg(panel));

    QStringList opened;
    int boxes = 0;
    for (const QJsonObject& event : ui.trace()) {
        const QString kind = event[QStringLiteral("kind")].toString();
        if (kind == QLatin1String("open"))
            opened << event[QStringLiteral("text")].toString();
        if (kind != QLatin1String("box"))
            continue;
        ++boxes;
        EXPECT_EQ(event[QStringLiteral("text")].toString(), QStringLiteral("是——主页1\n否——主页2"));
        EXPECT_EQ(event[QStringLiteral("icon")].toString(), QStringLiteral("information"));
        EXPECT_EQ(event[QStringLiteral("buttons")].toString(), QStringLiteral("yesnocancel"));
        EXPECT_EQ(event[QStringLiteral("default")].toString(), QStringLiteral("no"));
    }
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(opened, QStringList({QStringLiteral("http://127.0.0.1:9/second/"),
                                   QStringLiteral("http://127.0.0.1:9/downs/Index.html")}));
}

// A page title that looks like markup is shown character for character: read as markup, the
// tags would vanish and the panel would show less than the page's title.
TEST(StatusBarPanels, ShowThePageTextAsItIs)
{
    StatusBar bar;
    const QString letters(30, QLatin1Char('x'));
    bar.setPanelText(5, letters);
    const int plainWidth = bar.panel(5)->sizeHint().width();
    bar.setPanelText(5, QStringLiteral("<i>") + letters + QStringLiteral("</i>"));
    const int taggedWidth = bar.panel(5)->sizeHint().width();
    EXPECT_GE(taggedWidth - plainWidth, bar.panel(5)->fontMetrics().horizontalAdvance(QStringLiteral("<i></i>")) - 2);
}

TEST(HelpWindow, ShowsTheInstructionsModally)
{
    UiDriver ui;
    FFill& w = ui.create();
    w.show();
    QString caption, text;
    bool modal = false, readOnly = false;
    QTimer::singleShot(0, &w, [&] {
        waitUntil([] { return qobject_cast<FFillHelp*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
        auto* help = qobject_cast<FFillHelp*>(QApplication::activeModalWidget());
        if (!help)
            return;
        modal = help->isModal();
        caption = help->windowTitle();
        auto* box = help->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        text = box ? box->toPlainText() : QString();
        readOnly = box && box->isReadOnly();
        help->reject();
    });
    Dispatcher::press(w.CmdHelp);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(caption, QStringLiteral("岚杉青禾云枢-使用说明"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("1. "))) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n17. ")));
}

TEST(Layout, TheBrowserFillsTheWidthAndReachesTheStatusBar)
{
    UiDriver ui;
    FFill& w = ui.create();
    w.show();
    int previousHeight = -1;
    // From large to smaller than the window's controls allow: the browser follows the
    // window's size and never gets an invalid height.
    for (const QSize size : {QSize(1500, 950), QSize(1500, 700), QSize(200, 100)}) {
        w.resize(size);
        // The layout follows in steps (a strip that starts to scroll grows by its scroll bar,
        // and the window then grows to its new least height): the window is as large as asked
        // or as its controls need, and the browser reaches the status bar.
        EXPECT_TRUE(waitUntil([&] { return layoutSettled(w, size); }, kGeometryWaitMs, 5))
            << w.width() << "x" << w.height() << " for " << size.width() << "x" << size.height();
        const QRect browser(w.WB->mapTo(&w, QPoint(0, 0)), w.WB->size());
        const QRect cover(w.PicMe->mapTo(&w, QPoint(0, 0)), w.PicMe->size());
        EXPECT_EQ(cover.width(), w.width());
        EXPECT_EQ(cover.top(), 0);
        EXPECT_EQ(cover.bottom() + 1, w.SB->geometry().top());
        EXPECT_LE(cover.width() - browser.width(), 8) << size.width();
        EXPECT_EQ(browser.bottom() + 1, w.SB->geometry().top()) << size.height();
        EXPECT_GE(browser.height(), w.WB->minimumHeight());
        if (previousHeight >= 0)
            EXPECT_LE(browser.height(), previousHeight);
        previousHeight = browser.height();
        // Where the window has room for them, the grid and the run buttons keep their usual
        // widths; only a narrower window narrows them.
        if (size.width() >= 1500) {
            EXPECT_GE(w.MS->width(), 360);
            EXPECT_EQ(w.CmdTry->width(), w.CmdTry->sizeHint().width());
        }
    }
    EXPECT_EQ(w.height(), w.minimumSizeHint().height());
}

} // namespace
