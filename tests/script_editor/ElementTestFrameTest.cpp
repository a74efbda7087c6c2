// The frame of the element tests and the text-field test, against a browser that records the
// page calls it is given: which document (frame path) and which element each call names.
#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "page_host/PageLocator.h"
#include "script_editor/ElementTestFrame.h"

using namespace ffill;
using namespace ffill::test;

namespace {

struct Call {
    FramePath frame;
    QString function;
    QJsonArray args;
};

// A browser that answers every call from a rule and remembers the calls.
class RecordingBrowser : public PageBrowser {
public:
    explicit RecordingBrowser(QString url = QString()) : url_(std::move(url)) {}

    // Calls whose first argument names this tag fail (no such element).
    QStringList failingTags;
    QList<Call> calls;

    void navigate(const QString&) override {}
    void stop() override {}
    void goBack() override {}
    void reload() override {}
    bool isBusy() const override { return false; }
    int readyState() override { return 4; }
    QString locationUrl() const override { return url_; }
    QString locationName() const override { return QString(); }
    bool isAlive() const override { return true; }
    int loadsStarted() const override { return 0; }
    PageLoad lastLoad() const override { return {PageLoad::Status::Succeeded, 0, {}}; }
    bool pageGone() const override { return false; }
    JsResult call(const FramePath& frame, const QString& function, const QJsonArray& args,
                  int) override
    {
        calls.append({frame, function, args});
        JsResult result;
        const QString tag = args.at(0).toObject().value("tag").toString();
        result.ok = !failingTags.contains(tag);
        return result;
    }
    ClickOutcome trustedClick(const FramePath&, const QJsonArray&) override { return ClickOutcome::NotFound; }

private:
    QString url_;
};

QString describe(const Call& call)
{
    QStringList frame;
    for (int i : call.frame)
        frame << QString::number(i);
    return QStringLiteral("[%1] %2 %3")
        .arg(frame.join(','), call.function,
             QString::fromUtf8(QJsonDocument(call.args).toJson(QJsonDocument::Compact)));
}

QStringList describeAll(const QList<Call>& calls)
{
    QStringList out;
    for (const Call& c : calls)
        out << describe(c);
    return out;
}

QString setValueCall(const FramePath& frame, const QJsonObject& locator, const QString& value)
{
    return describe({frame, QStringLiteral("setValue"), QJsonArray{locator, value}});
}

class ElementTestFrameTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        browser = std::make_unique<RecordingBrowser>();
        w().PageBrowser = browser.get();
        w().PageDocument = PageDocument(browser.get(), {1});  // a framed page: frame 1
        w().TTest->setPlainText(QStringLiteral("值"));
        setExternalWindowLister({});
    }
    void TearDown() override { setExternalWindowLister({}); }

    std::unique_ptr<RecordingBrowser> browser;
};

TEST_F(ElementTestFrameTest, TextTestWritesIntoTheDocumentItsEntryNames)
{
    using Locator::byKey;
    using Locator::byTag;
    struct Case {
        QString entry;
        QStringList failing;
        QStringList expected;
    };
    const QList<Case> cases = {
        // Ordinal entries: the top document, also on a framed page.
        {"input=2", {}, {setValueCall({}, byTag("INPUT", 2), "值")}},
        {"textarea=1", {}, {setValueCall({}, byTag("TEXTAREA", 1), "值")}},
        // Id and name entries: PageDocument; a confirmed entry by the text before its mark.
        {"id=uname=@@", {}, {setValueCall({1}, byKey("INPUT", "uname"), "值")}},
        // A name no INPUT takes (or a group): the text areas of that name.
        {"name=memo", {"INPUT"},
         {setValueCall({1}, byKey("INPUT", "memo"), "值"),
          setValueCall({1}, byKey("TEXTAREA", "memo"), "值")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        browser->calls.clear();
        browser->failingTags = c.failing;
        w().CmdConfirm->setEnabled(false);
        setEntries(ElementKind::Text, {"id=other", c.entry});
        select(ElementKind::Text, 1);
        w().ActiveList = 0;

        editor().List1_DblClick();

        EXPECT_EQ(describeAll(browser->calls), c.expected);
        EXPECT_EQ(w().ActiveList, 1);
        EXPECT_TRUE(w().CmdConfirm->isEnabled());  // also when nothing could be written
    }
}

TEST_F(ElementTestFrameTest, TestCommandAndTheListWithoutSelection)
{
    // CmdTest with no active list runs no test and still enables CmdConfirm.
    w().ActiveList = 0;
    editor().CmdTest_Click();
    EXPECT_TRUE(w().CmdConfirm->isEnabled());
    EXPECT_TRUE(browser->calls.isEmpty());

    // A list without a selected item (after a new scan): no test, CmdConfirm as it was.
    setEntries(ElementKind::Text, {"id=a"});
    select(ElementKind::Text, -1);
    w().CmdConfirm->setEnabled(false);
    editor().List1_DblClick();
    EXPECT_FALSE(w().CmdConfirm->isEnabled());
    EXPECT_TRUE(browser->calls.isEmpty());
    EXPECT_EQ(beeps(), 0);

    // The user's click on CmdTest while a fill runs only beeps.
    select(ElementKind::Text, 0);
    w().FillRunning = true;
    editor().CmdTest_Click(Origin::User);
    EXPECT_EQ(beeps(), 1);
    EXPECT_FALSE(w().CmdConfirm->isEnabled());
    EXPECT_TRUE(browser->calls.isEmpty());
    // A double click in the same state performs the test.
    editor().List1_DblClick();
    EXPECT_EQ(browser->calls.size(), 1);
    EXPECT_TRUE(w().CmdConfirm->isEnabled());
}

TEST_F(ElementTestFrameTest, ExternalModeWritesIntoTheMatchingWindow)
{
    using Locator::byKey;
    using Locator::byTag;
    RecordingBrowser elsewhere("http://other.example/page");
    RecordingBrowser target("http://form.example/app/reg.php?x=1");
    setExternalWindowLister([&](FFill&) { return QList<PageBrowser*>{&elsewhere, &target}; });
    w().TargetUrlPrefix = QStringLiteral("http://form.example/app/");
    {
        const QSignalBlocker blocker(w().ChIE);
        w().ChIE->setChecked(true);
    }

    struct Case {
        QString entry;
        QStringList failing;
        QStringList expected;
    };
    const QList<Case> cases = {
        // By the second piece: the mark never reaches it.
        {"id=uname=@@", {}, {setValueCall({}, byKey("INPUT", "uname"), "值")}},
        // A textarea ordinal goes to the INPUT at the same index first, whatever the key.
        {"textarea=2", {}, {setValueCall({}, byTag("INPUT", 2), "值")}},
        {"textarea=2", {"INPUT"},
         {setValueCall({}, byTag("INPUT", 2), "值"), setValueCall({}, byTag("TEXTAREA", 2), "值")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        target.calls.clear();
        target.failingTags = c.failing;
        w().PageBrowser = browser.get();
        w().CmdConfirm->setEnabled(false);
        setEntries(ElementKind::Text, {c.entry});
        select(ElementKind::Text, 0);

        editor().List1_DblClick();

        EXPECT_EQ(describeAll(target.calls), c.expected);
        EXPECT_TRUE(elsewhere.calls.isEmpty());
        EXPECT_EQ(w().PageBrowser, &target);
        EXPECT_TRUE(w().CmdConfirm->isEnabled());
        EXPECT_TRUE(w().windowState() & Qt::WindowMinimized);
    }
}

TEST_F(ElementTestFrameTest, ExternalSearchGivesUpAfterItsLimit)
{
    RecordingBrowser elsewhere("http://other.example/page");
    setExternalWindowLister([&](FFill&) { return QList<PageBrowser*>{&elsewhere}; });
    w().TargetUrlPrefix = QStringLiteral("http://form.example/");
    int actions = 0;
    const bool found = searchExternalWindow(
        w(), [&](PageBrowser&) { return ++actions > 0; }, SearchPolicy::FirstMatch, 300);
    EXPECT_FALSE(found);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(w().PageBrowser, browser.get());
    EXPECT_TRUE(w().windowState() & Qt::WindowMinimized);

    // Every matching window of a pass, for the tests that treat them all.
    RecordingBrowser first("http://form.example/a");
    RecordingBrowser second("http://form.example/b");
    setExternalWindowLister([&](FFill&) { return QList<PageBrowser*>{&first, &elsewhere, &second}; });
    QList<PageBrowser*> treated;
    EXPECT_TRUE(searchExternalWindow(
        w(), [&](PageBrowser& window) { treated << &window; return true; }, SearchPolicy::EveryWindow));
    EXPECT_EQ(treated, (QList<PageBrowser*>{&first, &second}));
    EXPECT_EQ(w().PageBrowser, &second);
}

TEST(ExternalWindowAddress, MatchesThePrefixPatternOrContainsTheAddressText)
{
    struct Case {
        QString address, prefix, combo;
        bool expected;
    };
    const QList<Case> cases = {
        {"http://a.example/reg?x", "http://a.example/", "zzz", true},
        {"http://a.example/reg", "http://?.example/", "zzz", true},
        {"http://A.example/reg", "http://a.example/", "zzz", false},  // exact case
        {"http://b.example/reg.php", "", "", true},     // an empty prefix matches every address
        {"", "http://a.example/", "", false},           // an empty address contains nothing
        {"http://b.example/x", "http://a.example/", "", true},
        {"http://b.example/x", "http://a.example/", "b.example", true},
        {"http://b.example/x", "http://a.example/", "c.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTargetAddress(c.address, c.prefix, c.combo), c.expected) << c.address.toStdString();
}

} // namespace
