#include "support/PageOpening.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "main_window/FFill.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "support/UiDriver.h"

namespace ffill::test {

void typeAddress(UiDriver& ui, const QString& address)
{
    QComboBox* urls = ui.window().CmbUrls;
    ui.type("CmbUrls", QString());
    QTest::keyClick(urls, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(urls, address);
}

void openPageByUser(UiDriver& ui, const QString& address)
{
    typeAddress(ui, address);
    ui.click("CmdOpen");
    ASSERT_TRUE(ui.window().PageBrowser);
    ASSERT_EQ(ui.window().PageBrowser->locationUrl(), address);
}

void openExternallyByUser(UiDriver& ui, const QString& address)
{
    FFill& w = ui.window();
    if (externalBrowserRunning(w))
        externalBrowserOf(w).end();
    typeAddress(ui, address);
    if (!w.ChIE->isChecked()) {
        ui.answer("ok");
        ui.setChecked("ChIE", true);
    }
    ASSERT_TRUE(w.ChIE->isChecked());
    ui.type("CmbUrls", "\r");
    ASSERT_TRUE(w.ExternalIE) << "no external window was bound";
    ASSERT_EQ(w.ExternalIE->locationUrl(), address);
}

} // namespace ffill::test
