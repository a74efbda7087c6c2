// The file-field test and CmdFile on a live page: the field is clicked as the user would, the
// page's file chooser gets the file the user picks, the test value shows its real path, and
// the form then carries the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ElementTestWindow.h"
#include "common/Dispatcher.h"
#include "common/FileDialog.h"
#include "page_host/PageLocator.h"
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

// Sends the form and answers the file part of that name.
FormPart postedFile(ElementTestWindow& t, const QString& name)
{
    t.page("click", {Locator::byId("send")});
    if (!t.server->waitForRequest("/echo", 10000))
        return {};
    for (const FormPart& part : t.server->requestsTo("/echo").constLast().multipartParts()) {
        if (part.name == name)
            return part;
    }
    return {};
}

} // namespace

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
