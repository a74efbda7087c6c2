// The key helper built beside the program, provided and run as the provincial site's submit runs
// it: while it runs it answers the program's message boxes by their default button, and it leaves
// the boxes of any other program alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/Waits.h"
#include "fill_engine/KeyHelper.h"
#include "main_window/InstanceLock.h"
#include "support/ShownBoxes.h"

using namespace ffill;
using namespace ffill::test;

namespace {

QString shippedProgramFolder()
{
    return QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath();
}

// The instance lock as another running program holds it: the lock file this process would write,
// naming `pid` instead.
bool lockForAnotherProgram(qint64 pid)
{
    QByteArray content;
    {
        QLockFile own(instanceLockPath());
        if (!own.tryLock(0))
            return false;
        QFile file(instanceLockPath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        content = file.readAll();
    }
    content = QByteArray::number(pid) + content.mid(content.indexOf('\n'));
    QFile file(instanceLockPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

TEST(KeyHelper, AnswersTheProgramsOwnMessageBoxesByTheirDefaultButtonAndNoOtherProgramsBox)
{
    QTemporaryDir data;
    ASSERT_TRUE(provideKeyHelper(shippedProgramFolder(), data.path()));
    QProcess otherProgram;
    otherProgram.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(otherProgram.waitForStarted());

    struct Case {
        const char* name;
        bool programsOwnBox;  // else the instance lock names the other program
        MsgAnswer preselected;
        MsgAnswer expected;
        int limitMs;          // then the box is closed (Cancel)
    };
    const Case cases[] = {
        {"the program's box, OK preselected", true, MsgAnswer::Ok, MsgAnswer::Ok, 15000},
        {"the program's box, Cancel preselected", true, MsgAnswer::Cancel, MsgAnswer::Cancel, 15000},
        {"another program runs: this box is not its", false, MsgAnswer::Ok, MsgAnswer::Cancel, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLockFile lock(instanceLockPath());
        if (c.programsOwnBox)
            ASSERT_TRUE(lock.tryLock(0));
        else
            ASSERT_TRUE(lockForAnotherProgram(otherProgram.processId()));
        ASSERT_TRUE(startKeyHelper(data.path()));
        {
            ShownBoxes shown(1, c.limitMs);
            const MsgAnswer answer = Messages::show(QStringLiteral("确定要提交吗？"), MsgIcon::Question,
                                                    MsgButtons::OkCancel, Messages::kTitle, int(c.preselected));
            EXPECT_EQ(int(answer), int(c.expected)) << "0 OK, 1 Cancel";
            EXPECT_EQ(shown.closedAfterLimit(), c.programsOwnBox ? 0 : 1);
        }
        EXPECT_EQ(findProcesses(kKeyHelperProgram, data.path()).size(), 1) << "the helper runs until it is ended";
        endKeyHelper(data.path());
        if (c.programsOwnBox)
            lock.unlock();
        else
            QFile::remove(instanceLockPath());
        EXPECT_TRUE(waitUntil([&] { return findProcesses(kKeyHelperProgram, data.path()).isEmpty(); }, 5000));
    }
    otherProgram.kill();
    otherProgram.waitForFinished();
}
