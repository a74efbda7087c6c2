// File rows: the path handed over through the setting "File" and the input helper, the
// field clicked as the user would, and the file that really arrives with the form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>

#include "PageFillHarness.h"
#include "common/Processes.h"
#include "common/UserSettings.h"
#include "common/Waits.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "main_window/InstanceLock.h"
#include "page_host/PageLocator.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const QString kFile = QStringLiteral("文件域");
const QString kHelper = QStringLiteral("Keyfeeder.exe");

// The input helpers the program has started so far, read from its trace: counting running
// processes at the chooser's moment would depend on how fast the new process gets going.
int helperStarts()
{
    QFile trace(qEnvironmentVariable("FFILL_TRACE"));
    if (!trace.open(QIODevice::ReadOnly))
        return 0;
    int starts = 0;
    for (const QByteArray& line : trace.readAll().split('\n'))
        starts += line.contains("\"kind\":\"start\"") && line.contains("Keyfeeder.exe");
    return starts;
}

bool helperGone(const QString& dataDir)
{
    return waitUntil([&] { return findProcesses(kHelper, dataDir).isEmpty(); }, 3000);
}

// The texts of the message boxes the program showed, read from its trace.
QStringList boxTexts()
{
    QFile trace(qEnvironmentVariable("FFILL_TRACE"));
    QStringList texts;
    if (!trace.open(QIODevice::ReadOnly))
        return texts;
    for (const QByteArray& line : trace.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value("kind").toString() == "box")
            texts << event.value("text").toString();
    }
    return texts;
}

// What the program showed at the moment each file chooser was answered.
struct ChooserMoments {
    QStringList settings;  // the setting "File"
    QList<int> helpers;    // input helpers started so far (a started helper may still be exec'ing)
    QStringList chosen;    // the file the chooser got
};

} // namespace

class PageFillFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("FFILL_TRACE", dir.filePath("trace.jsonl").toUtf8());
        QFile(dir.filePath("answers.txt")).open(QIODevice::WriteOnly);
        qputenv("FFILL_ANSWERS", dir.filePath("answers.txt").toUtf8());
        // The input helper as start-up provides it, kept up by a running program instance.
        const QString shipped = QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).dir().filePath("Keyfeeder.dll");
        dataDir = dir.path() + "/data/";
        QDir().mkpath(dataDir);
        ASSERT_TRUE(QFile::copy(shipped, dataDir + kHelper));
        QFile::setPermissions(dataDir + kHelper, QFile::permissions(dataDir + kHelper) | QFileDevice::ExeOwner);
        ASSERT_TRUE(lock.tryLock(0));
        ASSERT_TRUE(helperGone(dataDir));

        for (const char* name : {"甲.txt", "b.bin", "申请 表.txt"}) {
            const QString path = dir.filePath(QString::fromUtf8(name));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray content = QByteArray(name) + QByteArrayLiteral("\r\n\x00\x01\xff content");
            f.write(content);
            files.append(path);
            contents.append(content);
        }
        connection = QObject::connect(h.browser->page(), &WebPage::fileChosen, [this](const QStringList& chosen) {
            moments.settings.append(FileHandoff::read());
            moments.helpers.append(helperStarts());
            moments.chosen.append(chosen.value(0));
        });
    }
    void TearDown() override
    {
        QObject::disconnect(connection);
        qunsetenv("FFILL_TRACE");
        qunsetenv("FFILL_ANSWERS");
        KillProcess(kHelper, dataDir);
        helperGone(dataDir);
        FileHandoff::write(QString());
    }

    PageFillHarness& h = PageFillHarness::get();
    QTemporaryDir dir;
    QString dataDir;
    QLockFile lock{instanceLockPath()};
    QStringList files;
    QList<QByteArray> contents;
    ChooserMoments moments;
    QMetaObject::Connection connection;
};

TEST_F(PageFillFile, EachFileRowHandsItsFileOverAndTheFormCarriesIt)
{
    struct Mode {
        bool autoRun;
        bool helperPerRow;
        const char* settingAfter;
    };
    for (const Mode mode : {Mode{false, true, ""}, Mode{true, false, "E"}}) {
        SCOPED_TRACE(mode.autoRun ? "auto-submit run" : "manual fill");
        moments = {};
        const int startsBefore = helperStarts();
        ASSERT_TRUE(h.open("/fill_upload.html"));
        PageFillContext context = h.context();
        context.dataDir = dataDir;
        context.autoRun = mode.autoRun;
        PageFillRun run;
        const PageFillRow rows[] = {
            scriptRow(kFile, "id", "doc", "", files.at(0)),
            scriptRow(kFile, "name", "attach", "", files.at(1)),
            scriptRow(kFile, "input", "", "3", files.at(2)),
        };
        for (const PageFillRow& row : rows) {
            EXPECT_EQ(FillFileRow(context, run, row), RowOutcome::Done);
            EXPECT_EQ(FileHandoff::read(), mode.settingAfter);
            EXPECT_TRUE(helperGone(dataDir)) << "the helper of a manual fill is ended after its click";
        }
        EXPECT_EQ(moments.settings, files) << "the setting holds the path while the chooser is open";
        EXPECT_EQ(moments.chosen, files);
        // A manual fill starts one helper before each row's click; an auto-submit run starts
        // it once at the run's start, so no row starts one.
        const QList<int> expected = mode.helperPerRow
            ? QList<int>{startsBefore + 1, startsBefore + 2, startsBefore + 3}
            : QList<int>(3, startsBefore);
        EXPECT_EQ(moments.helpers, expected);

        const HttpRequest posted = h.submit();
        QHash<QString, FormPart> parts;
        for (const FormPart& part : posted.multipartParts())
            parts.insert(part.name, part);
        const char* names[] = {"doc_file", "attach", "third"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(parts.value(names[i]).fileName, QFileInfo(files.at(i)).fileName()) << names[i];
            EXPECT_EQ(parts.value(names[i]).data, contents.at(i)) << names[i];
        }
    }
}

TEST_F(PageFillFile, AMissingFieldIsReportedAndLeavesNothingPending)
{
    ASSERT_TRUE(h.open("/fill_upload.html"));
    PageFillContext context = h.context();
    context.dataDir = dataDir;
    PageFillRun run;
    EXPECT_EQ(FillFileRow(context, run, scriptRow(kFile, "id", "gone", "", files.at(0))), RowOutcome::ValueNotPlaced);
    EXPECT_EQ(run.unplaced.field, "gone");
    EXPECT_EQ(FileHandoff::read(), "");
    EXPECT_TRUE(moments.chosen.isEmpty());
    // Choosers opened later ask the user again.
    EXPECT_FALSE(h.browser->page()->pendingUploadFile().has_value());
}

TEST_F(PageFillFile, FieldsOutOfSightGetTheirFileAndUnreachableOnesStopTheRecord)
{
    ASSERT_TRUE(h.open("/file_fields_far.html"));
    PageFillContext context = h.context();
    context.dataDir = dataDir;
    PageFillRun run;
    // Below the fold, and placed beyond the page's scrollable area.
    EXPECT_EQ(FillFileRow(context, run, scriptRow(kFile, "id", "below", "", files.at(0))), RowOutcome::Done);
    EXPECT_EQ(FillFileRow(context, run, scriptRow(kFile, "name", "aside", "", files.at(1))), RowOutcome::Done);
    EXPECT_TRUE(boxTexts().isEmpty());
    // Of no size, and not displayed: no click reaches them, so the record's file finds no
    // place there and the record is not to be submitted (the run's message names field and file).
    EXPECT_EQ(FillFileRow(context, run, scriptRow(kFile, "id", "flat", "", files.at(2))), RowOutcome::ValueNotPlaced);
    EXPECT_EQ(run.unplaced.reason, UnplacedValue::Reason::FileNotTaken);
    EXPECT_EQ(run.unplaced.field, "flat");
    EXPECT_EQ(run.unplaced.value, files.at(2));
    EXPECT_EQ(FillFileRow(context, run, scriptRow(kFile, "input", "", "5", files.at(2))), RowOutcome::ValueNotPlaced);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(moments.chosen, files.mid(0, 2));
    EXPECT_EQ(FileHandoff::read(), "");
    EXPECT_TRUE(helperGone(dataDir));

    QHash<QString, FormPart> parts;
    for (const FormPart& part : h.submit().multipartParts())
        parts.insert(part.name, part);
    EXPECT_EQ(parts.value("below").data, contents.at(0));
    EXPECT_EQ(parts.value("aside").data, contents.at(1));
    EXPECT_TRUE(parts.value("flat").fileName.isEmpty());
}
