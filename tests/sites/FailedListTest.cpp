// The failed-records list's file over its life: opened, appended, kept when reopened, closed
// with and without records, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "sites/FailedList.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

class FailedListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        desktop = dir.filePath("desktop");
        QDir().mkpath(desktop);
        path = QDir(desktop).filePath(kFailedListFileName);
        qputenv("FFILL_TRACE", dir.filePath("trace").toUtf8());
        qputenv("FFILL_ANSWERS", dir.filePath("answers").toUtf8());
        // A recording stand-in for the desktop's opener.
        const QString bin = dir.filePath("bin");
        QDir().mkpath(bin);
        QFile opener(QDir(bin).filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 0\n");
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ':' + oldPath);
    }
    void TearDown() override
    {
        qunsetenv("FFILL_TRACE");
        qunsetenv("FFILL_ANSWERS");
        qputenv("PATH", oldPath);
    }

    void write(const QString& record, const QString& reason, qint16& state)
    {
        list.WriteFailedList(desktop, kFailedListFileName, QStringLiteral("姓名\t电话\t"), record, reason, state);
    }
    QByteArray file() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Traced events as "kind|text".
    QStringList events() const
    {
        QStringList out;
        QFile f(dir.filePath("trace"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (!o.isEmpty())
                out << o.value("kind").toString() + '|' + o.value("text").toString();
        }
        return out;
    }

    QTemporaryDir dir;
    QString desktop;
    QString path;
    QByteArray oldPath;
    FailedRecordsList list;
};

const QByteArray kHeader = "姓名\t电话\t\t失败/错误原因之一\r\n";

} // namespace

TEST_F(FailedListTest, OpenedAppendedThenClosedAndShown)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older list\r\n");
    old.close();

    qint16 state = 0;
    write("张三\t138\t", "用户名重复", state);
    EXPECT_EQ(state, 0);
    state = 1;
    write("李四\t139\t", "  证件重复", state);
    // The open and refresh commands set the caller's state back to 0: the list keeps its lines.
    state = 0;
    write("王五\t\n二行\t", "非法手机号", state);
    EXPECT_EQ(file(), kHeader + "张三\t138\t\t用户名重复\r\n李四\t139\t\t  证件重复\r\n王五\t\n二行\t\t非法手机号\r\n");
    EXPECT_TRUE(list.FailLogged());

    state = 2;
    write({}, {}, state);
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(list.FailLogged());
    EXPECT_EQ(events(), (QStringList{"box|" + kFailedListAnnouncement, "open|" + path}));

    // The next list starts afresh.
    write("赵六\t", "其他未知错误", state);
    EXPECT_EQ(file(), kHeader + "赵六\t\t其他未知错误\r\n");
}

TEST_F(FailedListTest, ClosingWithoutRecordsDeletesTheFile)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from an earlier run\r\n");
    old.close();
    qint16 state = 2;
    write({}, {}, state);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(events().isEmpty());
    state = 5;
    write("x", "y", state);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(FailedListTest, AListThatCannotBeWrittenIsToldOnceNamingItsPath)
{
    // The desktop's place is taken by a file: nothing can be created there.
    const QString blocked = dir.filePath("blocked");
    QFile(blocked).open(QIODevice::WriteOnly);
    qint16 state = 0;
    list.WriteFailedList(blocked, kFailedListFileName, {}, "a", "r", state);
    state = 1;
    list.WriteFailedList(blocked, kFailedListFileName, {}, "b", "r", state);
    const QString where = QDir::toNativeSeparators(QDir(blocked).filePath(kFailedListFileName));
    EXPECT_EQ(events(), QStringList{"box|" + kFailedListUnwritable + where});
    // Closing still announces the failures, without opening a file that is not there.
    state = 2;
    list.WriteFailedList(blocked, kFailedListFileName, {}, {}, {}, state);
    EXPECT_EQ(events().mid(1), QStringList{"box|" + kFailedListAnnouncement});
}
