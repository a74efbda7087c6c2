// The text-field test on a real page in the embedded browser: which element receives the test
// value, on a plain and on a framed page.
#include "EditorFixture.h"

#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "common/Waits.h"
#include "page_host/PageWait.h"
#include "support/LoopbackServer.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class TextFieldPageTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(server.start());
        w().PageBrowser = w().WBBrowser;
        w().WBBrowser->navigate(server.url(QStringLiteral("/editor_text.html")));
        ASSERT_TRUE(pageWait(*w().WBBrowser, 15));
        ASSERT_TRUE(waitFrameReady());
        w().PageDocument = PageDocument(w().WBBrowser);
    }

    bool waitFrameReady()
    {
        return waitUntil([&] { return value({0}, Locator::byId("inner")) == QString() && lastOk; }, 5000);
    }

    QString value(const FramePath& frame, const QJsonObject& element)
    {
        const JsResult r = w().WBBrowser->call(frame, QStringLiteral("getValue"), {element});
        lastOk = r.ok;
        return r.value.toString();
    }

    // A test that could write the value enables CmdConfirm; one that could not leaves it.
    void test(const QString& entry, bool written = true)
    {
        setEntries(ElementKind::Text, {entry});
        select(ElementKind::Text, 0);
        w().CmdConfirm->setEnabled(false);
        editor().List1_DblClick();
        EXPECT_EQ(w().CmdConfirm->isEnabled(), written) << entry.toStdString();
    }

    LoopbackServer server;
    bool lastOk = false;
};

TEST_F(TextFieldPageTest, TestValueReachesTheElementTheEntryNames)
{
    using Locator::byId;
    using Locator::byName;
    w().TTest->setPlainText(QStringLiteral("张\t三\n第二行"));

    // A confirmed id entry, by the text before its mark; no TAB reaches the page.
    test(QStringLiteral("id=uname=@@"));
    EXPECT_EQ(value({}, byId("uname")), "张 三第二行");  // a one-line field drops the break

    // A name that only a text area has: the INPUT look-up fails, the text area takes it.
    test(QStringLiteral("name=memo"));
    EXPECT_EQ(value({}, byName("memo")), "张 三\n第二行");

    // A name two INPUTs share is no group: the first of them takes it, as the run writes it.
    w().TTest->setPlainText(QStringLiteral("重名"));
    test(QStringLiteral("name=dup"));
    EXPECT_EQ(value({}, byName("dup", 0)), "重名");
    EXPECT_EQ(value({}, byName("dup", 1)), "");

    // An ordinal entry of a text area: the second TEXTAREA.
    w().TTest->setPlainText(QStringLiteral("备注"));
    test(QStringLiteral("textarea=1"));
    EXPECT_EQ(value({}, byId("notes")), "备注");

    // A framed page: id, name and ordinal entries all go to the frame the lists describe.
    w().PageDocument = PageDocument(w().WBBrowser, {0});
    w().TTest->setPlainText(QStringLiteral("框架"));
    test(QStringLiteral("id=uname"));
    EXPECT_EQ(value({0}, byId("uname")), "框架");
    EXPECT_EQ(value({}, byId("uname")), "张 三第二行");
    w().TTest->setPlainText(QStringLiteral("序号"));
    test(QStringLiteral("input=0"));
    EXPECT_EQ(value({0}, byId("inner")), "序号");
    EXPECT_EQ(value({}, byId("first")), "");

    // An element the page does not have: nothing changes, and CmdConfirm stays as it was.
    test(QStringLiteral("id=missing"), false);
}

} // namespace
