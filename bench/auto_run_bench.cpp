// An auto-submit run of many records (200 by default) against a loopback form that answers at
// once: a workbook of records with six fields each, a script of six rows and its submit button.
// The run is made twice: first with the documented pauses as the program makes them (the one
// second after each submit click), then with those pauses skipped, which leaves the run's own
// work and the page loads. Reported: records per minute of both, the share of the documented
// pauses in the first run's time, and the time per record without pauses. Every post is
// checked against its record.
//
// Usage: bench_auto_run [records]      (default 200; run under an X server)
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/RecordsSent.h"
#include "data_source/SubmittedRows.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/FillEngine.h"
#include "fill_engine/FillRun.h"
#include "fill_engine/SubmitStatus.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/LoopbackServer.h"
#include "support/PrivateHome.h"
#include "support/UiDriver.h"
#include "support/WorkbookMaker.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const char* const kCities[] = {"北京", "上海", "成都"};

QStringList recordOf(int i)
{
    return {QStringLiteral("姓名%1").arg(i), QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("user%1@example.cn").arg(i), QStringLiteral("某市某区%1号\n%2室").arg(i).arg(i % 50),
            QString::fromUtf8(kCities[i % 3]), QStringLiteral("备注%1").arg(i)};
}

const QStringList kFields = {"name", "phone", "email", "address", "city", "note"};

struct Measured {
    bool realPauses = true;
    double seconds = 0;
    double pausedSeconds = 0;
    int posts = 0;
    bool postsRight = true;
    FillRun::Clock clock;
};

// One auto-submit run from the first record on; `realPauses` false skips the pauses.
Measured run(FFill& w, LoopbackServer& server, int records, bool realPauses)
{
    Measured m;
    m.realPauses = realPauses;
    const auto pause = [&m, realPauses](double seconds) {
        m.pausedSeconds += seconds;
        if (realPauses)
            WaitSeconds(seconds);
    };
    w.fillEngine->fillRun.pause = pause;
    w.fillEngine->submit.pause = pause;
    server.clearRequests();
    w.CurRecordRow = 2;
    w.NextRecordRow = 2;
    Dispatcher::setChecked(w.ChAuto, true);

    QElapsedTimer clock;
    clock.start();
    Dispatcher::press(w.CmdFill);
    m.seconds = clock.nsecsElapsed() / 1e9;
    m.clock = w.fillEngine->fillRun.clock();

    const QList<HttpRequest> posts = server.requestsTo(QStringLiteral("/answer"));
    m.posts = int(posts.size());
    m.postsRight = m.posts == records;
    for (int i = 0; i < m.posts && m.postsRight; ++i) {
        const QStringList expected = recordOf(i + 1);
        for (int f = 0; f < kFields.size(); ++f) {
            // A text area posts its line break as CR LF.
            QString posted = posts[i].field(kFields[f]);
            posted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (posted != expected[f]) {
                std::fprintf(stderr, "post %d: %s is \"%s\"\n", i + 1, qPrintable(kFields[f]), qPrintable(posted));
                m.postsRight = false;
            }
        }
    }
    if (!w.FillRunning && w.CurRecordRow != records + 2)
        m.postsRight = false;
    return m;
}

void report(const char* what, const Measured& m, int records)
{
    const double paused = m.realPauses ? m.pausedSeconds : 0;
    std::printf("%s: %d records in %.1f s = %.1f records per minute; documented pauses %.1f s%s (%.0f %% of the "
                "time); %.0f ms per record besides them; posts %s\n",
                what, records, m.seconds, records * 60.0 / m.seconds, m.pausedSeconds, m.realPauses ? "" : " skipped",
                100.0 * paused / m.seconds, 1000.0 * (m.seconds - paused) / records, m.postsRight ? "all right" : "WRONG");
    const auto perRecord = [records](double ns) { return ns / 1e6 / records; };
    const double submit = m.clock.submit - paused * 1e9;
    const double rest = m.seconds * 1e9 - paused * 1e9 - m.clock.tryFill - m.clock.rows - submit;
    std::printf("    per record besides the pauses: try-fill (initialisation, page load, record read) %.0f ms, rows "
                "%.0f ms (page calls %.0f ms), submit (click and answer page) %.0f ms, the run's own rest %.1f ms\n",
                perRecord(m.clock.tryFill), perRecord(m.clock.rows), perRecord(m.clock.rowPageCalls), perRecord(submit),
                perRecord(rest));
}

// What keeping a run's results on the disk costs per record: a status written into the
// workbook and kept in its journal, against writing the cell alone, and against saving the
// workbook after every status.
void measureResults(FFill& w, int records)
{
    const int count = qMin(records, 200);
    const int column = w.LastUsedColumn + 1;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        w.XlsBook->writeCellText(i + 2, column, QStringLiteral("提交成功"));
    const double cellMs = clock.nsecsElapsed() / 1e6 / count;
    clock.restart();
    for (int i = 0; i < count; ++i)
        writeRecordStatus(w, i + 2, QStringLiteral("提交成功"));
    const double keptMs = clock.nsecsElapsed() / 1e6 / count;
    constexpr int kSaves = 10;
    clock.restart();
    for (int i = 0; i < kSaves; ++i) {
        w.XlsBook->writeCellText(i + 2, column, QStringLiteral("提交成功"));
        w.XlsBook->save();
    }
    const double savedMs = clock.nsecsElapsed() / 1e6 / kSaves;
    saveDirtyWorkbook(w);
    std::printf("a result kept on the disk per record (%d records in the workbook): %.2f ms (the cell alone %.2f ms, "
                "the journal %.2f ms); saving the workbook after each result instead: %.0f ms\n",
                records, keptMs, cellMs, keptMs - cellMs, savedMs);
}

// What keeping how far the records were sent costs per record: the row of the record whose
// click goes out, replacing the file in the data folder and synced to the disk.
void measureRecordsSent(FFill& w, int records)
{
    const int count = qMin(records - 1, 200);
    if (count <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        keepRecordsSentBefore(w, i + 3);
    const double keptMs = clock.nsecsElapsed() / 1e6 / count;
    forgetSubmittedRow(w.DataDir, w.XlsBook->path());
    std::printf("the row of the record sent kept on the disk per record: %.2f ms\n", keptMs);
}

} // namespace

int main(int argc, char** argv)
{
    // A private home, so that settings and folders of the benchmark never touch the user's own.
    static QTemporaryDir home;
    enterPrivateHome(home.path());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int records = argc > 1 ? qMax(1, atoi(argv[1])) : 200;

    LoopbackServer server(QStringLiteral(FFILL_BENCH_DIR));
    if (!server.start()) {
        std::fprintf(stderr, "no loopback server\n");
        return 1;
    }
    server.setHandler(QStringLiteral("/answer"), [](const HttpRequest&) {
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>ok</title>"
                                                 "</head><body>已收到<form action=\"/auto_run_form.html\">"
                                                 "<input type=\"submit\" id=\"back\" value=\"返回\"></form></body></html>"));
    });

    UiOptions options;
    options.presets = {server.url(QStringLiteral("/auto_run_form.html"))};
    QTemporaryDir folder;
    const QString answers = QDir(folder.path()).filePath(QStringLiteral("file-answers.txt"));
    const QString workbook = QDir(folder.path()).filePath(QStringLiteral("records.xlsx"));
    options.environment.insert(QStringLiteral("FFILL_FILE_ANSWERS"), answers);
    UiDriver ui(options);
    if (!ui.start() || !startOffice(ui.window())) {
        std::fprintf(stderr, "the window or the office did not start\n");
        return 1;
    }
    FFill& w = ui.window();

    QList<CellInput> cells;
    const QStringList titles = {"姓名", "电话", "邮箱", "地址", "城市", "备注"};
    for (int c = 0; c < titles.size(); ++c)
        cells << textCell(1, c + 1, titles[c]);
    for (int i = 1; i <= records; ++i) {
        const QStringList values = recordOf(i);
        for (int c = 0; c < values.size(); ++c)
            cells << textCell(i + 1, c + 1, values[c]);
    }
    QString error;
    if (!makeWorkbook(*w.XlsApp, workbook, cells, {}, &error)) {
        std::fprintf(stderr, "workbook: %s\n", qPrintable(error));
        return 1;
    }
    QFile file(answers);
    file.open(QIODevice::WriteOnly);
    file.write(workbook.toUtf8() + '\n');
    file.close();
    Dispatcher::press(w.CmdXls);

    // The page initialised and a loaded script (kept by the initialisations).
    Dispatcher::press(w.CmdInit);
    w.MS->SetRows(1);
    const QStringList kinds = {"文本域", "文本域", "文本域", "文本域", "列表项", "文本域"};
    for (int f = 0; f < kFields.size(); ++f)
        w.MS->AddItem(QStringLiteral("%1\tid\t%2\t\t%3\t\t\t\t%4\t").arg(kinds[f], kFields[f]).arg(f + 1).arg(f));
    w.MS->AddItem(QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t"));
    w.List5->setEnabled(false);
    w.ChNoUpScript->setChecked(true);
    w.ChNoUpScript->setEnabled(true);

    const Measured withPauses = run(w, server, records, true);
    const Measured withoutPauses = run(w, server, records, false);
    std::printf("auto-submit run against a loopback form answering at once, %d fields per record\n",
                int(kFields.size()));
    report("with the documented pauses", withPauses, records);
    report("pauses skipped            ", withoutPauses, records);
    measureResults(w, records);
    measureRecordsSent(w, records);
    return withPauses.postsRight && withoutPauses.postsRight ? 0 : 2;
}
