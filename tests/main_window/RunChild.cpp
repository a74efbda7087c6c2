#include "RunChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include "data_source/OfficeApp.h"
#include "data_source/OfficeProcess.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/SubmitStatus.h"
#include "main_window/FFill.h"
#include "support/UiDriver.h"
#include "support/WorkbookMaker.h"

namespace ffill::test {

const QStringList kRunPosts = {"张三|13800000001|北京", "李四|13900000002|上海", "王五|13700000003|成都",
                               "赵六|13600000004|北京", "钱七|13500000005|上海"};

namespace {

const char* const kForm = "FFILL_CHILD_FORM";
const char* const kProgram = "FFILL_CHILD_PROGRAM";
const char* const kWorkbook = "FFILL_CHILD_WORKBOOK";
const char* const kAnswer = "FFILL_CHILD_ANSWER";
const char* const kDataHome = "FFILL_CHILD_DATA_HOME";

// The boxes of the trace of a child ended by a signal, which leaves its own folder behind
// (it is removed here).
QStringList boxesOfTrace(const QString& tracePath)
{
    QStringList boxes;
    QFile trace(tracePath);
    if (trace.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : trace.readAll().split('\n')) {
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("kind").toString() == "box")
                boxes << event.value("icon").toString() + "|" + event.value("text").toString();
        }
    }
    QDir(QFileInfo(tracePath).absolutePath()).removeRecursively();
    return boxes;
}

} // namespace

QString runStatusOf(int record)
{
    return QStringLiteral("第%1条已收到").arg(record);
}

bool makeRunWorkbook(const QString& path, const QString& officeFolder, QString* error)
{
    OfficeApp maker(officeFolder);
    QList<CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "城市")};
    for (int i = 0; i < kRunPosts.size(); ++i) {
        const QStringList fields = kRunPosts[i].split('|');
        for (int c = 0; c < 3; ++c)
            cells << textCell(i + 2, c + 1, fields[c]);
    }
    return makeWorkbook(maker, path, cells, {}, error);
}

bool startRunChild(QProcess& child, const RunChildPlace& place)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kForm, place.form);
    env.insert(kProgram, place.program);
    env.insert(kWorkbook, place.workbook);
    env.insert(kAnswer, place.answer);
    env.insert(kDataHome, place.dataHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RunChild.*")});
    return child.waitForStarted(10000);
}

RunChildReport readRunChild(QProcess& child)
{
    RunChildReport report;
    report.output = QString::fromUtf8(child.readAllStandardOutput());
    QStringList printed;
    for (const QString& line : report.output.split('\n')) {
        if (line.startsWith(QLatin1String("CHILD:OFFICE-PROFILE ")))
            report.profileUrl = line.section(' ', 1);
        if (line.startsWith(QLatin1String("CHILD:USER-DIR ")))
            report.userDir = line.section(' ', 1);
        if (line.startsWith(QLatin1String("CHILD:TRACE ")))
            report.boxes = boxesOfTrace(line.section(' ', 1));
        if (line.startsWith(QLatin1String("CHILD:BOX ")))
            printed << line.section(' ', 1).replace(QLatin1String("\\n"), QLatin1String("\n"));
    }
    report.boxes << printed;
    return report;
}

QList<qint64> officesOnProfile(const QString& profileUrl)
{
    QList<qint64> found;
    const QByteArray wanted = profileArgument(profileUrl).toLocal8Bit();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray state = stat.readAll();
        if (cmdline.readAll().split('\0').contains(wanted) && state.mid(state.lastIndexOf(')') + 2, 1) != "Z")
            found << entry.toLongLong();
    }
    return found;
}

// The program's side: a run started by the user's clicks, with each submitted record's result
// written into the workbook as a site writes its statuses.
TEST(RunChild, AutoRunByClicks)
{
    if (qEnvironmentVariableIsEmpty(kForm))
        GTEST_SKIP() << "started as a process of its own by the tests that run the program";
    UiOptions options;
    options.presets = {qEnvironmentVariable(kForm)};
    // The program folder and the user's own folder (in the data home) that the parent names.
    options.programDir = qEnvironmentVariable(kProgram);
    options.environment.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable(kDataHome));
    UiDriver ui(options);
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    std::printf("CHILD:OFFICE-PROFILE %s\n", qPrintable(officeApp(w).profileUrl()));
    std::printf("CHILD:USER-DIR %s\n", qPrintable(w.UserDir));
    // The boxes of a child ended by a signal are read from its trace.
    std::printf("CHILD:TRACE %s\n", qPrintable(ui.tracePath()));
    std::fflush(stdout);

    ui.click("CmdInit");
    for (const auto& [name, item] : QList<QPair<QString, int>>{{"List1", 0}, {"List1", 1}, {"List4", 0}, {"List5", 0}}) {
        ui.select(name, item);
        ui.middleClickItem(name, item);
    }
    ASSERT_TRUE(ui.answerFileDialog(qEnvironmentVariable(kWorkbook)));
    ui.click("CmdXls");
    // The first try-fill's tip, then the question whether to go on (when there is one).
    ui.answer("ok");
    ui.answer(qEnvironmentVariable(kAnswer));

    // Each record's result is written once it was submitted, from the record the run starts
    // with (known once the first try-fill has opened the workbook).
    int reached = 0;
    const auto writeResults = [&] {
        if (!w.XlsBook || w.TryRunning)
            return;
        if (reached == 0)
            reached = w.CurRecordRow;
        for (; reached < w.CurRecordRow; ++reached)
            writeRecordStatus(w, reached, runStatusOf(reached - 1));
    };
    QTimer results;
    QObject::connect(&results, &QTimer::timeout, writeResults);
    results.start(10);
    ui.setChecked("ChAuto", true);
    ui.click("CmdFill");
    results.stop();
    writeResults();
    for (const QJsonObject& box : ui.boxes()) {
        std::printf("CHILD:BOX %s|%s\n", qPrintable(box.value("icon").toString()),
                    qPrintable(box.value("text").toString().replace('\n', QLatin1String("\\n"))));
    }
    QStringList statuses;
    for (int row = 2; row <= kRunPosts.size() + 1 && w.XlsBook; ++row)
        statuses << w.XlsBook->readCellText(row, 4);
    std::printf("CHILD:STATUS %s\n", qPrintable(statuses.join('|')));
    std::fflush(stdout);
}

} // namespace ffill::test
