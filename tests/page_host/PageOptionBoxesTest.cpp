// The frame and no-open boxes: their handlers run from the user's click and from code.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "main_window/FFill.h"
#include "page_host/ExternalMode.h"
#include "support/UiDriver.h"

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

TEST(PageOptionBoxes, ExternalBrowserBoxIsRefusedAndUntickedAgain)
{
    test::UiDriver ui;
    FFill& w = ui.create();
    w.ChNoOpen->setChecked(false);

    Dispatcher::setChecked(w.ChIE, true);
    EXPECT_FALSE(w.ChIE->isChecked()) << "no external window can be driven";
    EXPECT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(w.ChNoOpen->isChecked()) << "the unticked branch ran";
    EXPECT_FALSE(isExternalMode(w));
}
