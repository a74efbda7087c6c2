// The submit-element test on a live page: the element is pressed, the test waits for the page
// that follows, and a form is never sent twice.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>

#include "ElementTestWindow.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageWait.h"
#include "script_editor/ScriptEditor.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const QString kSubmit = QStringLiteral("/elemtest_submit.html");

} // namespace

TEST(ElementTestSubmit, PressesTheElementOnceAndWaitsForThePage)
{
    ElementTestWindow& t = ElementTestWindow::get();
    struct Case {
        QString entry;
        int requests;       // forms that reached the server
        QString field;      // the field the one request carried
        QString value;
        bool pressed = true;  // the page had the element (else a box, CmdConfirm as it was)
    };
    const QList<Case> cases = {
        // The INPUT submits: the BUTTON of the same name is never pressed as well.
        {"name=go", 1, "go", "input-go"},
        // The INPUT's form is sent a moment after the click: still no second press.
        {"name=later", 1, "via", "late-input"},
        // The page's own check refuses the INPUT, the first of that name: nothing else is
        // pressed after it.
        {"name=refuse", 0, "", ""},
        // Only a BUTTON bears the id.
        {"id=only", 1, "only", "button-only"},
        // Ordinal entries: the second BUTTON of the page, the first INPUT (submits nothing).
        {"button=1", 1, "refuse", "button-refuse"},
        {"name=idle", 0, "", ""},
        {"name=gone", 0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        ASSERT_TRUE(t.load(kSubmit));
        t.settle();
        // The answer comes late, so the page stays on the form while the request is under way.
        t.server->delay(QStringLiteral("/echo"), 400);
        t.setEntries(ElementKind::Submit, {"name=x", c.entry}, 1);
        FFill& w = t.w();
        w.CmdConfirm->setEnabled(false);

        w.scriptEditor->List5_DblClick();

        const QList<HttpRequest> posted = t.server->requestsTo(QStringLiteral("/echo"));
        ASSERT_EQ(posted.size(), c.requests);
        if (c.requests == 1) {
            EXPECT_EQ(posted.first().field(c.field), c.value);
            EXPECT_EQ(w.WBBrowser->locationName(), "echo") << "the test waited for the page";
        }
        // Nothing else arrives later either: the wait the program makes after a click ends only
        // once a navigation it started has been answered.
        EXPECT_TRUE(pageWait(*w.WBBrowser, 10));
        EXPECT_EQ(t.server->requestsTo(QStringLiteral("/echo")).size(), c.requests);
        EXPECT_FALSE(w.NavigationStarted);
        EXPECT_EQ(w.CmdConfirm->isEnabled(), c.pressed);
        EXPECT_EQ(w.ActiveList, 5);
    }
}
