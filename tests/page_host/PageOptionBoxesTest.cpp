// The frame, no-open and external-browser boxes: their handlers run from the user's click and
// from code.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QWebEngineView>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/ExternalMode.h"
#include "support/UiDriver.h"
#include "support/WindowGeometry.h"

using namespace ffill;

TEST(PageOptionBoxes, FramesBoxSetsMultiFrameModeAndNoOpenUnticksAutoSubmit)
{
    test::UiDriver ui;
    FFill& w = ui.create();

    Dispatcher::setChecked(w.ChFrames, true);
    EXPECT_TRUE(w.MultiFrameMode);
    Dispatcher::setChecked(w.ChFrames, false);
    EXPECT_FALSE(w.MultiFrameMode);

    Dispatcher::setChecked(w.ChAuto, true);
    ASSERT_TRUE(w.ChAuto->isChecked());
    Dispatcher::setChecked(w.ChNoOpen, true);
    EXPECT_FALSE(w.ChAuto->isChecked());
    EXPECT_TRUE(w.CmdTry->isEnabled()) << "the auto-submit box's own handler ran (manual mode)";

    // Unticking "不打开网页" leaves the auto-submit box alone.
    Dispatcher::setChecked(w.ChAuto, true);
    Dispatcher::setChecked(w.ChNoOpen, false);
    EXPECT_TRUE(w.ChAuto->isChecked());

    // The user's own clicks (on boxes wider than their texts) run the same handlers.
    ui.setChecked("ChFrames", true);
    EXPECT_TRUE(w.MultiFrameMode);
    ui.setChecked("ChNoOpen", true);
    EXPECT_FALSE(w.ChAuto->isChecked());
}

TEST(PageOptionBoxes, ExternalBoxWithoutTheBrowserProgramIsRefused)
{
    test::UiOptions options;
    options.config.insert(QStringLiteral("browser/external"), QStringLiteral("/nonexistent/chromium"));
    test::UiDriver ui(options);
    FFill& w = ui.create();
    w.ChNoOpen->setChecked(false);

    ui.setChecked("ChIE", true);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes().first().value("text").toString(), QStringLiteral("本机未安装IE浏览器，无法使用本功能!"));
    EXPECT_EQ(ui.boxes().first().value("icon").toString(), QStringLiteral("critical"));
    EXPECT_FALSE(w.ChIE->isChecked());
    EXPECT_TRUE(w.ChNoOpen->isChecked()) << "the unticked branch ran";
    EXPECT_FALSE(isExternalMode(w));

    // While a configuration is being loaded the box is set and nothing else happens.
    ui.clearTrace();
    setTag(w.CmdLoad, QStringLiteral("1"));
    ui.setChecked("ChIE", true);
    EXPECT_TRUE(w.ChIE->isChecked());
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST(PageOptionBoxes, ExternalBoxDocksTheWindowAsAStripAndUntickingMaximisesIt)
{
    test::UiDriver ui;
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    // "不打开网页": the switch starts no browser.
    ui.setChecked("ChNoOpen", true);

    ui.answer("cancel");
    ui.setChecked("ChIE", true);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes().first().value("text").toString().startsWith(QStringLiteral("仅在内置浏览器无法打开")));
    EXPECT_FALSE(w.ChIE->isChecked()) << "cancelled";
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);

    ui.answer("ok");
    ui.setChecked("ChIE", true);
    ASSERT_TRUE(w.ChIE->isChecked());
    EXPECT_TRUE(waitUntil([&] { return test::dockedAsStrip(w); }, test::kGeometryWaitMs));
    EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
    const int screenHeight = w.screen()->geometry().height();
    // A strip of the controls: at least the strip's height, as high as the controls need, its
    // bottom edge above the screen's bottom.
    EXPECT_FALSE(w.WB->isVisible());
    EXPECT_GE(w.frameGeometry().height(), ExternalMode::kDockedHeight);
    EXPECT_LE(w.frameGeometry().height(), 480);
    EXPECT_EQ(w.frameGeometry().bottom() + 1, screenHeight - ExternalMode::kDockedBottomGap);
    EXPECT_GE(w.List6->height(), 50) << "the lower element lists keep their room";
    EXPECT_FALSE(w.CmdOpen->isEnabled()) << "the page state was reset";
    EXPECT_EQ(w.PageBrowser.data(), static_cast<PageBrowser*>(w.WBBrowser)) << "no external window was bound yet";

    ui.setChecked("ChIE", false);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w.WB->isVisible());
    EXPECT_TRUE(w.ChNoOpen->isChecked());
}
