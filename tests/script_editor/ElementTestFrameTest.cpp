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
    void setPendingUploadFile(const QString&) override {}
    void clearPendingUploadFile() override {}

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
    }

    std::unique_ptr<RecordingBrowser> browser;
};

TEST_F(ElementTestFrameTest, TextTestWritesIntoTheDocumentItsEntryNames)
{
    using Locator::byKey;
    using Locator::byTag;
    // Id and name entries find text fields alone, in the form of the listed fields (no script
    // yet: the text list's "other" and the entry itself stand for the record's fields).
    const auto listed = [](const QJsonObject& entry) {
        return QJsonArray{Locator::ofKind(Locator::byId("other"), Locator::kTextKind), entry};
    };
    const auto textField = [](const QJsonObject& locator, const QJsonArray& near) {
        return Locator::ofKind(locator, Locator::kTextKind, near);
    };
    const QJsonArray unameListed = listed(Locator::ofKind(Locator::byId("uname"), Locator::kTextKind));
    const QJsonArray memoListed = listed(Locator::ofKind(Locator::byName("memo"), Locator::kTextKind));
    struct Case {
        QString entry;
        QStringList failing;
        QStringList expected;
    };
    const QList<Case> cases = {
        // Ordinal entries: PageDocument's frame too, where the lists found them.
        {"input=2", {}, {setValueCall({1}, byTag("INPUT", 2), "值")}},
        {"textarea=1", {}, {setValueCall({1}, byTag("TEXTAREA", 1), "值")}},
        // Id and name entries: PageDocument, as the run writes the row (an id by its id, else
        // name); a confirmed entry by the text before its mark.
        {"id=uname=@@", {}, {setValueCall({1}, textField(Locator::byId("uname"), unameListed), "值")}},
        // A name no INPUT takes: the text areas of that name.
        {"name=memo", {"INPUT"},
         {setValueCall({1}, textField(byKey("INPUT", "memo"), memoListed), "值"),
          setValueCall({1}, textField(byKey("TEXTAREA", "memo"), memoListed), "值")}},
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
        EXPECT_TRUE(w().CmdConfirm->isEnabled());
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

} // namespace
