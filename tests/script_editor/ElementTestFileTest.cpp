// The file-field test and CmdFile on a live page: the field is clicked as the user would, the
// page's file chooser gets the file the user picks, the test value shows its real path, and
// the form then carries the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ElementTestWindow.h"
#include "common/Dispatcher.h"
#include "common/FileDialog.h"
#include "common/ItemTexts.h"
#include "common/Waits.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "page_host/UnreachableFileField.h"
#include "page_host/WebPage.h"
#include "script_editor/ScriptEditor.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const QString kFilePage = QStringLiteral("/elemtest_file.html");

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

int fileDialogsShown(ElementTestWindow& t)
{
    int n = 0;
    for (const QJsonObject& event : t.ui->trace())
        n += event.value("kind").toString() == "filedialog";
    return n;
}

// Sends the form and answers its parts by name.
QHash<QString, FormPart> postedParts(ElementTestWindow& t)
{
    QHash<QString, FormPart> parts;
    t.page("click", {Locator::byId("send")});
    if (!t.server->waitForRequest("/echo", 10000))
        return parts;
    for (const FormPart& part : t.server->requestsTo("/echo").constLast().multipartParts())
        parts.insert(part.name, part);
    return parts;
}

FormPart postedFile(ElementTestWindow& t, const QString& name)
{
    return postedParts(t).value(name);
}

QStringList boxTexts(ElementTestWindow& t)
{
    QStringList texts;
    for (const QJsonObject& box : t.ui->boxes())
        texts << box.value("text").toString();
    return texts;
}

// The full path of the file the field holds (its own value when the program did not choose it).
QString heldFile(ElementTestWindow& t, const QString& id)
{
    return t.page("chosenFile", {Locator::byId(id)}).value.toString();
}

// A left click of the user's own on the page's element, where the view shows it.
void userClicks(ElementTestWindow& t, const QString& id)
{
    const QJsonObject point = t.page("clickPoint", {Locator::byId(id)}).value.toObject();
    ASSERT_TRUE(point.value("inView").toBool()) << id.toStdString();
    QWidget* view = t.w().WB->focusProxy() ? t.w().WB->focusProxy() : t.w().WB;
    const double zoom = t.w().WB->zoomFactor();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(qRound(point.value("x").toDouble() * zoom),
                                                     qRound(point.value("y").toDouble() * zoom)));
}

} // namespace

TEST(ElementTestFile, FieldsOutOfSightGetTheChosenFileUnreachableOnesAreReported)
{
    ElementTestWindow& t = ElementTestWindow::get();
    FFill& w = t.w();
    QTemporaryDir dir;
    const QString chosen = writeFile(dir, QStringLiteral("far.txt"), "far away");
    ASSERT_TRUE(t.load(QStringLiteral("/file_fields_far.html")));
    t.ui->click("CmdInit");
    ASSERT_EQ(itemTexts(w.List6), (QStringList{"below", "aside", "flat", "gone"}));

    struct Case {
        int item;
        bool reached;  // below the fold, beyond the scrollable area: yes; no size, not displayed: no
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(w.List6->item(c.item)->text().toStdString());
        t.ui->select("List6", c.item);
        const QString before = w.TTest->toPlainText();
        t.ui->clearTrace();
        if (c.reached)
            t.ui->answerFileDialog(chosen);
        t.ui->click("CmdTest");
        if (c.reached) {
            EXPECT_EQ(w.TTest->toPlainText(), chosen);
            EXPECT_TRUE(w.CmdConfirm->isEnabled());
            EXPECT_EQ(fileDialogsShown(t), 1);
            EXPECT_TRUE(boxTexts(t).isEmpty());
        } else {
            EXPECT_EQ(w.TTest->toPlainText(), before);
            EXPECT_FALSE(w.CmdConfirm->isEnabled());
            EXPECT_EQ(fileDialogsShown(t), 0);
            EXPECT_EQ(boxTexts(t), QStringList{kUnreachableFileFieldMessage});
        }
    }
    const QHash<QString, FormPart> posted = postedParts(t);
    EXPECT_EQ(posted.value("below").data, QByteArray("far away"));
    EXPECT_EQ(posted.value("aside").data, QByteArray("far away"));
}

TEST(ElementTestFile, ACancelledChooserKeepsTheFieldsFile)
{
    ElementTestWindow& t = ElementTestWindow::get();
    FFill& w = t.w();
    QTemporaryDir dir;
    const QString first = writeFile(dir, QStringLiteral("first.txt"), "first");
    ASSERT_TRUE(t.load(kFilePage));
    t.ui->click("CmdInit");
    t.ui->select("List6", 0);  // id=doc
    t.ui->answerFileDialog(first);
    t.ui->click("CmdTest");
    ASSERT_EQ(w.TTest->toPlainText(), first);

    t.ui->select("List6", 0);
    t.ui->answerFileDialog("cancel");
    t.ui->click("CmdTest");
    EXPECT_EQ(w.TTest->toPlainText(), first);
    EXPECT_EQ(heldFile(t, "doc"), first);
    EXPECT_EQ(postedFile(t, "doc_file").data, QByteArray("first"));
}

TEST(ElementTestFile, AUsersOwnClickOnAFileFieldShowsTheFileDialog)
{
    ElementTestWindow& t = ElementTestWindow::get();
    QTemporaryDir dir;
    const QString chosen = writeFile(dir, QStringLiteral("own.txt"), "my own");
    ASSERT_TRUE(t.load(kFilePage));

    // Each click is followed until the page's chooser has its answer.
    QSignalSpy answered(t.w().WBBrowser->page(), &WebPage::fileChosen);
    t.ui->answerFileDialog(chosen);
    userClicks(t, "doc");
    ASSERT_TRUE(!answered.isEmpty() || answered.wait(30000)) << "the click opened no file chooser";
    EXPECT_EQ(answered.takeFirst().value(0).toStringList(), QStringList{chosen});
    ASSERT_EQ(fileDialogsShown(t), 1);
    EXPECT_EQ(t.ui->trace().constLast().value("text").toString(), "选择要上传的文件|" + chosen);
    EXPECT_TRUE(waitUntil([&] { return heldFile(t, "doc") == chosen; }, 10000));

    // Cancelled: the chooser is answered with the field's own file, which the field keeps.
    t.ui->answerFileDialog("cancel");
    userClicks(t, "doc");
    ASSERT_TRUE(!answered.isEmpty() || answered.wait(30000)) << "the click opened no file chooser";
    EXPECT_EQ(answered.takeFirst().value(0).toStringList(), QStringList{chosen});
    EXPECT_EQ(fileDialogsShown(t), 2);
    EXPECT_EQ(heldFile(t, "doc"), chosen);
    EXPECT_EQ(postedFile(t, "doc_file").data, QByteArray("my own"));
}

TEST(ElementTestFile, TheChosenFileReachesTheFieldTheTestValueAndTheForm)
{
    ElementTestWindow& t = ElementTestWindow::get();
    FFill& w = t.w();
    QTemporaryDir dir;
    const QByteArray content("第一行\r\n\x00\x01 bytes", 17);
    const QString chosen = writeFile(dir, QStringLiteral("申请 表.txt"), content);

    // An id entry: the test value becomes the real path, not the page's "C:\fakepath\...".
    ASSERT_TRUE(t.load(kFilePage));
    t.setEntries(ElementKind::File, {"id=doc"}, 0);
    w.TTest->setPlainText("earlier");
    t.ui->answerFileDialog(chosen);
    w.scriptEditor->List6_DblClick();
    EXPECT_EQ(w.TTest->toPlainText(), chosen);
    EXPECT_TRUE(w.CmdConfirm->isEnabled());
    const FormPart part = postedFile(t, "doc_file");
    EXPECT_EQ(part.fileName, QFileInfo(chosen).fileName());
    EXPECT_EQ(part.data, content);

    // An ordinal entry: the field gets the file, the test value stays.
    ASSERT_TRUE(t.load(kFilePage));
    t.setEntries(ElementKind::File, {"id=doc", "input=2"}, 1);
    w.TTest->setPlainText("earlier");
    t.ui->answerFileDialog(chosen);
    Dispatcher::press(w.CmdTest);
    EXPECT_EQ(w.TTest->toPlainText(), "earlier");
    EXPECT_EQ(postedFile(t, "attach").data, content);

    // Cancelled on a field that holds no file: the test value becomes empty.
    ASSERT_TRUE(t.load(kFilePage));
    t.setEntries(ElementKind::File, {"id=doc"}, 0);
    w.TTest->setPlainText("earlier");
    t.ui->answerFileDialog("cancel");
    w.scriptEditor->List6_DblClick();
    EXPECT_EQ(w.TTest->toPlainText(), "");

    // A field the page does not have: no dialog, the test value stays.
    t.ui->clearTrace();
    t.setEntries(ElementKind::File, {"id=gone"}, 0);
    w.TTest->setPlainText("earlier");
    w.scriptEditor->List6_DblClick();
    EXPECT_EQ(w.TTest->toPlainText(), "earlier");
    EXPECT_EQ(fileDialogsShown(t), 0);
}

TEST(ElementTestFile, FileCommandTakesOnlyAnOrdinaryExistingFile)
{
    ElementTestWindow& t = ElementTestWindow::get();
    FFill& w = t.w();
    QTemporaryDir dir;
    const QString plain = writeFile(dir, "README", "no dot in the name");
    const QString hidden = writeFile(dir, ".secret", "hidden");

    struct Case {
        QString answer;
        QString testValueAfter;
    };
    const QList<Case> cases = {
        {plain, plain},
        {hidden, "before"},
        {dir.path(), "before"},               // a folder
        {dir.filePath("missing"), "before"},
        {"cancel", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        w.ActiveList = 6;
        w.CmdFile->setEnabled(true);
        w.TTest->setPlainText("before");
        t.ui->clearTrace();
        t.ui->answerFileDialog(c.answer);
        Dispatcher::press(w.CmdFile);
        EXPECT_EQ(w.TTest->toPlainText(), c.testValueAfter);
        EXPECT_EQ(fileDialogsShown(t), 1);
        EXPECT_EQ(w.cdg.DialogTitle, "指定文件");
        EXPECT_EQ(w.cdg.Filter, "所有文件|*.*");
    }
    // "*.*" shows every file, also names without a dot.
    EXPECT_EQ(FileDialog::qtFilter(w.cdg.Filter), "所有文件 (*)");

    // Another list active: the button disables itself and shows nothing.
    t.ui->clearTrace();
    w.ActiveList = 1;
    w.CmdFile->setEnabled(true);
    w.TTest->setPlainText("before");
    t.ui->click("CmdFile");
    EXPECT_FALSE(w.CmdFile->isEnabled());
    EXPECT_EQ(w.TTest->toPlainText(), "before");
    EXPECT_EQ(fileDialogsShown(t), 0);
}
