// The message service: scripted answers, the trace, beeps and open requests.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrl>

#include "common/MessageService.h"
#include "common/Waits.h"

using namespace ffill;

namespace {

// Points FFILL_TRACE and FFILL_ANSWERS at fresh files for one test and clears them after.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        tracePath = dir.filePath("trace.jsonl");
        answersPath = dir.filePath("answers.txt");
        qputenv("FFILL_TRACE", tracePath.toUtf8());
        qputenv("FFILL_ANSWERS", answersPath.toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("FFILL_TRACE");
        qunsetenv("FFILL_ANSWERS");
    }
    void writeAnswers(const QByteArray& text)
    {
        QFile f(answersPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QList<QJsonObject> traced() const
    {
        QList<QJsonObject> events;
        QFile f(tracePath);
        if (!f.open(QIODevice::ReadOnly))
            return events;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
            events << doc.object();
        }
        return events;
    }

    QTemporaryDir dir;
    QString tracePath;
    QString answersPath;
};

} // namespace

TEST_F(MessagesTest, AnswersComeFromTheFileInOrderThenTheDefault)
{
    // The file may hold answers that are no button of the box: those give the default.
    writeAnswers("no\r\n\nyes\nretry\n");
    struct Case {
        MsgButtons buttons;
        int defaultButton;
        MsgAnswer expected;
        const char* answerWord;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, -1, MsgAnswer::No, "no"},
        {MsgButtons::YesNoCancel, int(MsgAnswer::Cancel), MsgAnswer::Yes, "yes"},
        {MsgButtons::OkCancel, int(MsgAnswer::Cancel), MsgAnswer::Cancel, "cancel"}, // "retry" is no button here
        // exhausted: the preselected button, else the first one, without blocking
        {MsgButtons::YesNoCancel, int(MsgAnswer::No), MsgAnswer::No, "no"},
        {MsgButtons::RetryCancel, -1, MsgAnswer::Retry, "retry"},
        {MsgButtons::Ok, -1, MsgAnswer::Ok, "ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages::show("q", MsgIcon::Question, c.buttons, Messages::kTitle, c.defaultButton), c.expected);

    const QList<QJsonObject> events = traced();
    ASSERT_EQ(events.size(), int(std::size(cases)));
    for (int i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["kind"].toString(), "box");
        EXPECT_EQ(events[i]["answer"].toString(), cases[i].answerWord) << i;
    }
    EXPECT_EQ(events[1]["default"].toString(), "cancel");
    EXPECT_FALSE(events[0].contains("default"));
}

TEST_F(MessagesTest, TraceHoldsTitleIconButtonsAndTextWithLineBreaks)
{
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        const char* iconWord;
        const char* buttonsWord;
    };
    const Case cases[] = {
        {MsgIcon::Information, MsgButtons::Ok, "information", "ok"},
        {MsgIcon::Critical, MsgButtons::OkCancel, "critical", "okcancel"},
        {MsgIcon::Exclamation, MsgButtons::YesNo, "exclamation", "yesno"},
        {MsgIcon::Question, MsgButtons::YesNoCancel, "question", "yesnocancel"},
        {MsgIcon::None, MsgButtons::RetryCancel, "none", "retrycancel"},
    };
    for (const Case& c : cases)
        Messages::show(QStringLiteral("第一行\r\n第二行"), c.icon, c.buttons);
    Messages::show("own title", MsgIcon::Information, MsgButtons::Ok, "别的标题");

    const QList<QJsonObject> events = traced();
    ASSERT_EQ(events.size(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(events[i]["title"].toString(), QStringLiteral("消息"));
        EXPECT_EQ(events[i]["icon"].toString(), cases[i].iconWord);
        EXPECT_EQ(events[i]["buttons"].toString(), cases[i].buttonsWord);
        EXPECT_EQ(events[i]["text"].toString(), QStringLiteral("第一行\n第二行"));
    }
    EXPECT_EQ(events.last()["title"].toString(), QStringLiteral("别的标题"));
}

TEST_F(MessagesTest, BeepCountsAndTraces)
{
    const int before = Messages::beepCount();
    Messages::beep();
    Messages::beep();
    Messages::trace("start", "Keyfeeder.exe");
    EXPECT_EQ(Messages::beepCount(), before + 2);
    const QList<QJsonObject> events = traced();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0]["kind"].toString(), "beep");
    EXPECT_EQ(events[2]["kind"].toString(), "start");
    EXPECT_EQ(events[2]["text"].toString(), "Keyfeeder.exe");
}

TEST_F(MessagesTest, OpenRequestsReachTheDesktopOpener)
{
    // A recording stand-in for the desktop's opener, first in PATH.
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    const QString record = dir.filePath("opened.txt");
    const QString opener = bin + "/xdg-open";
    {
        QFile f(opener);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(record).toUtf8());
    }
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");

    const QString file = dir.filePath("list.txt");
    QFile(file).open(QIODevice::WriteOnly);
    Messages::openUrl("http://127.0.0.1:9/page.html");
    Messages::showInFolder(file);

    auto lines = [&] {
        QFile f(record);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    waitUntil([&] { return lines().size() >= 2; }, 5000);
    qputenv("PATH", oldPath);
    const QStringList opened = lines();
    EXPECT_TRUE(opened.contains("http://127.0.0.1:9/page.html")) << opened.join('|').toStdString();
    // Without the file manager's request on the bus the folder itself is opened.
    EXPECT_TRUE(opened.contains(QUrl::fromLocalFile(dir.path()).toString())
                || opened.contains(QUrl::fromLocalFile(file).toString()))
        << opened.join('|').toStdString();

    const QList<QJsonObject> events = traced();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0]["kind"].toString(), "open");
    EXPECT_EQ(events[1]["kind"].toString(), "folder");
    EXPECT_EQ(events[1]["text"].toString(), file);
}

TEST_F(MessagesTest, WithoutScriptedAnswersARealBoxIsShown)
{
    qunsetenv("FFILL_ANSWERS");
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString preselected;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        format = box->textFormat();
        buttons = box->standardButtons();
        preselected = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Yes)->click();
    });
    // A page's alert text with tags is shown as it is, never as markup.
    const MsgAnswer answer = Messages::show("<b>sure?</b>", MsgIcon::Exclamation, MsgButtons::YesNo, Messages::kTitle,
                                            int(MsgAnswer::No));
    EXPECT_EQ(answer, MsgAnswer::Yes);
    EXPECT_EQ(title, QStringLiteral("消息"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_FALSE(preselected.isEmpty());
    const QList<QJsonObject> events = traced();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["answer"].toString(), "yes");
}
