// Auto-submit runs of many records against loopback forms that answer at once, with the office
// and the embedded browser, as a user starts them ("录入" with "自动提交" ticked). Two forms:
//   six     6 fields: 5 text fields and a select (the form measured first)
//   twenty  20 fields: 14 text fields, a textarea, a radio group, two check boxes (one ticked
//           for every record by a fixed value), a select and a file field; 19 cells a record
// Each run is made twice: first with the documented pauses as the program makes them (the one
// second after each submit click, 0.1 s and 0.2 s around a file field's hand-over), then with
// those pauses skipped, which leaves the run's own work and the page loads. Every post is
// checked against its record.
//
// Reported per run: records per minute, the time per record with and without the pauses, the
// split by step (try-fill: page initialisation, reload, record read; rows and their page
// calls; submit), the page calls (script round trips, and those of the rows) and office calls
// per record, the time per record for the first and the last block of records (whether it
// stays flat), and the memory of the program with its renderer and office at the start and
// the end of the run.
//
// The workbook holds `--rows` records (default: as many as the run); the run goes over the
// last `records` of them, so that a large workbook is read at its end.
//
// With --external the runs go to a window of the external browser ("外置IE" ticked, the page
// opened by 打开网页), as a user who needs it runs them.
//
// Usage: bench_auto_run [records] [--form six|twenty|both] [--rows N] [--no-pauses] [--history] [--external]
//        (default 200 records, both forms, pauses measured; run under an X server)
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeSession.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/RecordsSent.h"
#include "data_source/SourceWorkbook.h"
#include "data_source/SubmittedRows.h"
#include "fill_engine/FillEngine.h"
#include "fill_engine/FillRun.h"
#include "fill_engine/SubmitStatus.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "script_editor/ScriptGrid.h"
#include "support/LoopbackServer.h"
#include "support/PrivateHome.h"
#include "support/UiDriver.h"

using namespace ffill;
using namespace ffill::test;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

// ---- the forms ----------------------------------------------------------------------------

// A form of the benchmark: its page, the workbook's titles and records, the script, and what
// each record must post.
struct BenchForm {
    QString name;
    QString page;
    QStringList titles;
    // The cells of record i (1-based), one per title.
    std::function<QStringList(int)> record;
    // The script rows (TAB-joined), the submit row last.
    QStringList script;
    // The fields record i must post: name -> value (a missing value: the field is not posted).
    std::function<QList<QPair<QString, QString>>(int)> posted;
};

const char* const kCities[] = {"北京", "上海", "成都"};

BenchForm sixFieldForm()
{
    BenchForm f;
    f.name = QStringLiteral("six");
    f.page = QStringLiteral("/auto_run_form.html");
    f.titles = QStringList{"姓名", "电话", "邮箱", "地址", "城市", "备注"};
    f.record = [](int i) {
        return QStringList{QStringLiteral("姓名%1").arg(i), QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')),
                           QStringLiteral("user%1@example.cn").arg(i),
                           QStringLiteral("某市某区%1号\n%2室").arg(i).arg(i % 50), QString::fromUtf8(kCities[i % 3]),
                           QStringLiteral("备注%1").arg(i)};
    };
    const QStringList fields = {"name", "phone", "email", "address", "city", "note"};
    const QStringList kinds = {"文本域", "文本域", "文本域", "文本域", "列表项", "文本域"};
    for (int k = 0; k < fields.size(); ++k)
        f.script << QStringLiteral("%1\tid\t%2\t\t%3\t\t\t\t%4\t").arg(kinds[k], fields[k]).arg(k + 1).arg(k);
    f.script << QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t");
    const auto record = f.record;
    f.posted = [record, fields](int i) {
        const QStringList values = record(i);
        QList<QPair<QString, QString>> out;
        for (int k = 0; k < fields.size(); ++k)
            out.append({fields[k], values[k]});
        return out;
    };
    return f;
}

struct Province {
    const char* text;
    const char* value;
};
const Province kProvinces[] = {{"北京", "11"}, {"上海", "31"}, {"广东", "44"}, {"四川", "51"}};

BenchForm twentyFieldForm(const QStringList& files)
{
    BenchForm f;
    f.name = QStringLiteral("twenty");
    f.page = QStringLiteral("/auto_run_twenty_fields.html");
    // The 14 text fields: the first eight have an id (rows keyed "id"), the other six a name
    // only (rows keyed "name").
    const QStringList texts = {"name", "id_no",  "mobile", "email",  "company",  "job_title", "zip",
                               "room", "phone",  "qq",     "dept",   "street",   "district",  "contact"};
    f.titles = QStringList{"姓名", "身份证号", "手机", "邮箱", "单位", "职务", "邮编", "房号", "电话", "QQ",
                           "部门", "街道", "区县", "联系人", "地址", "性别", "订阅", "省份", "照片"};
    f.record = [files](int i) {
        return QStringList{
            QStringLiteral("姓名%1").arg(i),
            QStringLiteral("1101011990%1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("user%1@example.cn").arg(i),
            QStringLiteral("公司%1 \"总部\"").arg(i),
            QStringLiteral("工程师%1").arg(i),
            QStringLiteral("%1").arg(i % 1000000, 6, 10, QLatin1Char('0')),
            QStringLiteral("%1室").arg(i),
            QStringLiteral("028-%1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(100000 + i),
            QStringLiteral("部门%1").arg(i % 17),
            QStringLiteral("街道%1号").arg(i),
            QStringLiteral("区%1").arg(i % 23),
            QStringLiteral("联系人%1").arg(i),
            QStringLiteral("某市某区%1号\n%2室").arg(i).arg(i % 50),
            i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
            i % 2 ? QStringLiteral("1") : QString(),
            QString::fromUtf8(kProvinces[i % 4].text),
            files.at(i % files.size()),
        };
    };
    int column = 1;
    for (int k = 0; k < texts.size(); ++k)
        f.script << QStringLiteral("文本域\t%1\t%2\t\t%3\t\t\t\t%4\t")
                        .arg(k < 8 ? "id" : "name", texts[k])
                        .arg(column++)
                        .arg(k);
    f.script << QStringLiteral("文本域\tname\taddress\t\t%1\t\t\t\t0\t").arg(column++);
    f.script << QStringLiteral("单选项\tname\tsex\t\t%1\t\t\t\t0\t").arg(column++);
    // A fixed value for every record: the box is ticked, no cell is read.
    f.script << QStringLiteral("复选项\tid\tagree\t\t\t是\t是\t\t0\t");
    f.script << QStringLiteral("复选项\tname\tnews\t\t%1\t\t\t\t1\t").arg(column++);
    f.script << QStringLiteral("列表项\tid\tprovince\t\t%1\t\t\t\t0\t").arg(column++);
    f.script << QStringLiteral("文件域\tid\tphoto\t\t%1\t\t\t\t0\t").arg(column++);
    f.script << QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t");
    const auto record = f.record;
    f.posted = [record, texts](int i) {
        const QStringList values = record(i);
        QList<QPair<QString, QString>> out;
        for (int k = 0; k < texts.size(); ++k)
            out.append({texts[k], values[k]});
        out.append({QStringLiteral("address"), values[14]});
        out.append({QStringLiteral("sex"), values[15]});
        out.append({QStringLiteral("agree"), QStringLiteral("1")});
        out.append({QStringLiteral("news"), values[16].isEmpty() ? QString() : QStringLiteral("1")});
        out.append({QStringLiteral("province"), QString::fromUtf8(kProvinces[i % 4].value)});
        out.append({QStringLiteral("photo"), QFileInfo(values[18]).fileName()});
        return out;
    };
    return f;
}

// ---- the workbook -------------------------------------------------------------------------

QByteArray csvField(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return ('"' + quoted + '"').toUtf8();
}

// A workbook of `rows` records made through a CSV text that the office reads with every column
// as text, and stores as .xlsx (fast for many records, and the cells hold the texts as given).
bool makeBenchWorkbook(OfficeApp& app, const BenchForm& form, int rows, const QString& path)
{
    const QString csv = path + QStringLiteral(".csv");
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto line = [&file](const QStringList& cells) {
        QByteArrayList fields;
        for (const QString& c : cells)
            fields << csvField(c);
        file.write(fields.join(',') + '\n');
    };
    line(form.titles);
    for (int i = 1; i <= rows; ++i)
        line(form.record(i));
    file.close();
    QStringList columnTypes;
    for (int c = 1; c <= form.titles.size(); ++c)
        columnTypes << QStringLiteral("%1/2").arg(c);
    const QString options = QStringLiteral("44,34,76,1,") + columnTypes.join(QLatin1Char('/'));

    auto session = app.session();
    QString error;
    Reference<css::lang::XComponent> component;
    const bool ok = guardedCall(*session, &error, [&] {
        Reference<css::frame::XComponentLoader> loader(session->desktop, UNO_QUERY_THROW);
        std::vector<css::beans::PropertyValue> load{
            unoProperty("Hidden", Any(true)),
            unoProperty("FilterName", Any(OUString("Text - txt - csv (StarCalc)"))),
            unoProperty("FilterOptions", Any(toOUString(options))),
        };
        component = loader->loadComponentFromURL(officeFileUrl(csv), OUString("_blank"), 0, unoArguments(load));
        std::vector<css::beans::PropertyValue> store{
            unoProperty("FilterName", Any(OUString("Calc MS Excel 2007 XML"))), unoProperty("Overwrite", Any(true))};
        Reference<css::frame::XStorable>(component, UNO_QUERY_THROW)
            ->storeToURL(officeFileUrl(path), unoArguments(store));
    });
    guardedCall(*session, nullptr, [&] {
        if (component.is())
            Reference<css::util::XCloseable>(component, UNO_QUERY_THROW)->close(true);
    });
    QFile::remove(csv);
    if (!ok)
        std::fprintf(stderr, "workbook: %s\n", qPrintable(error));
    return ok;
}

// ---- memory -------------------------------------------------------------------------------

// The resident memory, in MiB, of this process and every process below it: the program
// itself, the office, and the browser's processes (the renderer and its helpers).
struct Memory {
    double program = 0;
    double office = 0;
    double browser = 0;
    double total() const { return program + office + browser; }
};

Memory treeMemory()
{
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> rssKiB;
    QHash<qint64, QByteArray> nameOf;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        bool numeric = false;
        const qint64 pid = it.fileName().toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile status(it.filePath() + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& l : status.readAll().split('\n')) {
            if (l.startsWith("Name:"))
                nameOf.insert(pid, l.mid(5).trimmed());
            else if (l.startsWith("PPid:"))
                parentOf.insert(pid, l.mid(5).trimmed().toLongLong());
            else if (l.startsWith("VmRSS:"))
                rssKiB.insert(pid, l.mid(6).trimmed().split(' ').value(0).toLongLong());
        }
    }
    const qint64 self = QCoreApplication::applicationPid();
    Memory memory;
    memory.program = rssKiB.value(self) / 1024.0;
    for (auto p = parentOf.cbegin(); p != parentOf.cend(); ++p) {
        for (qint64 up = p.value(), depth = 0; up > 1 && depth < 64; up = parentOf.value(up), ++depth) {
            if (up == self) {
                const double mib = rssKiB.value(p.key()) / 1024.0;
                if (nameOf.value(p.key()).startsWith("soffice"))
                    memory.office += mib;
                else
                    memory.browser += mib;
                break;
            }
        }
    }
    return memory;
}

// ---- window paints ------------------------------------------------------------------------

// Counts the paints of top-level windows (each paints the window's changed widgets and shows
// the whole window anew) and the time they take.
class BenchApplication : public QApplication {
public:
    static constexpr qint64 kPaintNs = 200000;
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || !receiver->isWidgetType())
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool done = QApplication::notify(receiver, event);
        // A request that a paint throttle holds back returns at once; a paint takes longer.
        if (clock.nsecsElapsed() >= kPaintNs) {
            ++paints;
            paintNs += clock.nsecsElapsed();
        }
        return done;
    }
    int paints = 0;
    qint64 paintNs = 0;
};

BenchApplication* benchApp()
{
    return static_cast<BenchApplication*>(QCoreApplication::instance());
}

// ---- a run --------------------------------------------------------------------------------

struct Measured {
    bool realPauses = true;
    int records = 0;
    double seconds = 0;
    double pausedSeconds = 0;  // the documented pauses, made or skipped
    qint64 rowPausesNs = 0;    // the time the pauses took (about nothing when skipped)
    qint64 submitPausesNs = 0;
    bool postsRight = true;
    FillRun::Clock clock;
    TryFill::Clock tryClock;
    int pageCalls = 0;
    int officeCalls = 0;
    int paints = 0;
    qint64 paintNs = 0;
    // Per record, pauses excluded (ms), in the order of the records.
    QList<double> recordMs;
    Memory memoryStart;
    Memory memoryFirstBlock;  // after the first block of records (the engine's warm-up done)
    Memory memoryEnd;
    double memoryMax = 0;
};

bool checkPosts(const BenchForm& form, const QList<HttpRequest>& posts, int firstRecord, int records)
{
    if (posts.size() != records) {
        std::fprintf(stderr, "%d posts for %d records\n", int(posts.size()), records);
        return false;
    }
    bool right = true;
    for (int n = 0; n < records && right; ++n) {
        const int i = firstRecord + n;
        for (const auto& [name, expected] : form.posted(i)) {
            QString posted = posts[n].field(name);
            // A text area posts its line break as CR LF.
            posted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            bool present = false;
            for (const auto& field : posts[n].fields())
                present = present || field.first == name;
            const bool fine = expected.isNull() ? !present : (present && posted == expected);
            if (!fine) {
                std::fprintf(stderr, "record %d: %s is \"%s\", not \"%s\"\n", i, qPrintable(name), qPrintable(posted),
                             qPrintable(expected));
                right = false;
            }
        }
    }
    return right;
}

// The records of the first and of the last block that the report compares.
qsizetype firstBlock(qsizetype records)
{
    return qMin<qsizetype>(100, qMax<qsizetype>(1, records / 2));
}

// One auto-submit run over the last `records` records; `realPauses` false skips the pauses.
Measured run(FFill& w, LoopbackServer& server, const BenchForm& form, int records, int rows, bool realPauses)
{
    Measured m;
    m.realPauses = realPauses;
    m.records = records;
    QElapsedTimer clock;
    qint64 lastMark = 0;
    // Runs a pause (or skips it) and gives the time it took.
    const auto pause = [&](double seconds) {
        m.pausedSeconds += seconds;
        QElapsedTimer paused;
        paused.start();
        if (realPauses)
            WaitSeconds(seconds);
        return paused.nsecsElapsed();
    };
    const auto rowPause = [&](double seconds) { m.rowPausesNs += pause(seconds); };
    // The submit makes one pause per record, after its click: it marks the records.
    const auto submitPause = [&](double seconds) {
        const qint64 now = clock.nsecsElapsed() - m.rowPausesNs - m.submitPausesNs;
        m.recordMs.append((now - lastMark) / 1e6);
        lastMark = now;
        if (m.recordMs.size() == firstBlock(records))
            m.memoryFirstBlock = treeMemory();
        if (m.recordMs.size() % 50 == 0)
            m.memoryMax = qMax(m.memoryMax, treeMemory().total());
        m.submitPausesNs += pause(seconds);
    };
    w.fillEngine->fillRun.pause = rowPause;
    w.fillEngine->submit.pause = submitPause;
    w.fillEngine->tryFill.resetClock();
    server.clearRequests();
    const int firstRecord = rows - records + 1;
    w.CurRecordRow = firstRecord + 1;
    w.NextRecordRow = firstRecord + 1;
    Dispatcher::setChecked(w.ChAuto, true);

    m.memoryStart = treeMemory();
    m.memoryMax = m.memoryStart.total();
    const int pageCallsBefore = w.WBBrowser->callCount();
    const int officeCallsBefore = w.XlsBook ? w.XlsBook->callCount() : 0;
    const int paintsBefore = benchApp()->paints;
    const qint64 paintNsBefore = benchApp()->paintNs;
    clock.start();
    Dispatcher::press(w.CmdFill);
    m.paints = benchApp()->paints - paintsBefore;
    m.paintNs = benchApp()->paintNs - paintNsBefore;
    m.seconds = clock.nsecsElapsed() / 1e9;
    m.memoryEnd = treeMemory();
    m.memoryMax = qMax(m.memoryMax, m.memoryEnd.total());
    m.pageCalls = w.WBBrowser->callCount() - pageCallsBefore;
    m.officeCalls = (w.XlsBook ? w.XlsBook->callCount() : 0) - officeCallsBefore;
    m.clock = w.fillEngine->fillRun.clock();
    m.tryClock = w.fillEngine->tryFill.clock();
    // The first mark includes the run's start; the time after the last mark is the last
    // record's answer wait and the run's end.
    m.postsRight = checkPosts(form, server.requestsTo(QStringLiteral("/answer")), firstRecord, records);
    if (w.FillRunning || w.CurRecordRow != rows + 2)
        m.postsRight = false;
    return m;
}

double meanOf(const QList<double>& values, qsizetype from, qsizetype count)
{
    double sum = 0;
    const qsizetype end = qMin(values.size(), from + count);
    for (qsizetype i = from; i < end; ++i)
        sum += values[i];
    return end > from ? sum / double(end - from) : 0;
}

void report(const char* what, const Measured& m)
{
    const int n = m.records;
    const double pausesNs = double(m.rowPausesNs + m.submitPausesNs);
    const double besides = (m.seconds * 1e9 - pausesNs) / 1e6 / n;
    const double withPauses = m.realPauses ? 1000.0 * m.seconds / n : besides + 1000.0 * m.pausedSeconds / n;
    std::printf("  %s: %d records in %.1f s = %.1f records per minute; %.0f ms per record with the documented "
                "pauses (%.2f s a record%s), %.0f ms besides them; posts %s\n",
                what, n, m.seconds, n * 60.0 / m.seconds, withPauses, m.pausedSeconds / n,
                m.realPauses ? "" : ", skipped", besides, m.postsRight ? "all right" : "WRONG");
    const auto perRecord = [n](double ns) { return ns / 1e6 / n; };
    const double rows = double(m.clock.rows - m.rowPausesNs);
    const double submit = double(m.clock.submit - m.submitPausesNs);
    const double tryRest =
        double(m.clock.tryFill - m.tryClock.initialisation - m.tryClock.reload - m.tryClock.recordLoad);
    const double rest = m.seconds * 1e9 - pausesNs - double(m.clock.tryFill) - rows - submit;
    std::printf("    split per record, pauses excluded: try-fill %.1f ms (page initialisation %.1f, reload %.1f, "
                "record read %.1f, rest %.1f), rows %.1f ms (page calls %.1f), submit (click and answer page) "
                "%.1f ms, the run's own rest %.1f ms\n",
                perRecord(double(m.clock.tryFill)), perRecord(double(m.tryClock.initialisation)),
                perRecord(double(m.tryClock.reload)), perRecord(double(m.tryClock.recordLoad)), perRecord(tryRest),
                perRecord(rows), perRecord(double(m.clock.rowPageCalls)), perRecord(submit), perRecord(rest));
    std::printf("    per record: %.1f page calls (%.1f of them by the rows), %.1f office calls, %.1f window paints "
                "taking %.1f ms (within the steps above)\n",
                double(m.pageCalls) / n, double(m.clock.rowPageCallCount) / n, double(m.officeCalls) / n,
                double(m.paints) / n, perRecord(double(m.paintNs)));
    const qsizetype block = firstBlock(m.recordMs.size());
    if (m.recordMs.size() >= 2) {
        QList<double> sorted = m.recordMs.mid(1);
        std::sort(sorted.begin(), sorted.end());
        std::printf("    records %d-%d: %.1f ms each; records %d-%d: %.1f ms each; median %.1f ms, slowest %.1f ms "
                    "(pauses excluded, the first record's mark aside)\n",
                    2, int(block) + 1, meanOf(m.recordMs, 1, block), int(m.recordMs.size() - block + 1),
                    int(m.recordMs.size()), meanOf(m.recordMs, m.recordMs.size() - block, block),
                    sorted[sorted.size() / 2], sorted.last());
    }
    std::printf("    memory of the program, its browser processes and office: %.0f MiB at the start, %.0f MiB "
                "after record %d, %.0f MiB at the end, %.0f MiB at most; the program %.0f, %.0f and %.0f, the "
                "browser processes %.0f, %.0f and %.0f, the office %.0f, %.0f and %.0f MiB\n",
                m.memoryStart.total(), m.memoryFirstBlock.total(), int(firstBlock(n)), m.memoryEnd.total(),
                m.memoryMax, m.memoryStart.program, m.memoryFirstBlock.program, m.memoryEnd.program,
                m.memoryStart.browser, m.memoryFirstBlock.browser, m.memoryEnd.browser, m.memoryStart.office,
                m.memoryFirstBlock.office, m.memoryEnd.office);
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
    std::printf("  a result kept on the disk per record (%d records in the workbook): %.2f ms (the cell alone %.2f ms, "
                "the journal %.2f ms); saving the workbook after each result instead: %.0f ms\n",
                w.LastUsedRow - 1, keptMs, cellMs, keptMs - cellMs, savedMs);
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
    std::printf("  the row of the record sent kept on the disk per record: %.2f ms\n", keptMs);
}

// The form's runs in a fresh window: the workbook of `rows` records chosen, the page
// initialised, the script put in, then the runs.
bool benchForm(const BenchForm& form, LoopbackServer& server, int records, int rows, bool withPauses,
               bool external, const QString& folder)
{
    UiOptions options;
    options.presets = {server.url(form.page)};
    const QString answers = QDir(folder).filePath(form.name + QStringLiteral("-file-answers.txt"));
    const QString workbook = QDir(folder).filePath(form.name + QStringLiteral("-records.xlsx"));
    options.environment.insert(QStringLiteral("FFILL_FILE_ANSWERS"), answers);
    UiDriver ui(options);
    if (!ui.start() || !startOffice(ui.window())) {
        std::fprintf(stderr, "the window or the office did not start\n");
        return false;
    }
    FFill& w = ui.window();
    if (!makeBenchWorkbook(*w.XlsApp, form, rows, workbook))
        return false;
    QFile file(answers);
    file.open(QIODevice::WriteOnly);
    file.write(workbook.toUtf8() + '\n');
    file.close();
    Dispatcher::press(w.CmdXls);
    // Open already, the workbook keeps the record pointers that a run sets (its first opening
    // would set them to the first record).
    if (!openSourceWorkbook(w)) {
        std::fprintf(stderr, "the workbook did not open\n");
        return false;
    }

    if (external) {
        // "外置IE" ticked (its warning answered), the browser started on the address and its
        // window bound by 打开网页.
        ui.answer(QStringLiteral("ok"));
        Dispatcher::setChecked(w.ChNoOpen, false);
        Dispatcher::setChecked(w.ChIE, true);
        Dispatcher::press(w.CmdOpen);
        if (!w.ChIE->isChecked() || !w.ExternalIE) {
            std::fprintf(stderr, "no window of the external browser was bound\n");
            return false;
        }
    }

    // The page initialised and a loaded script (kept by the initialisations).
    Dispatcher::press(w.CmdInit);
    w.MS->SetRows(1);
    for (const QString& row : form.script)
        w.MS->AddItem(row);
    w.List5->setEnabled(false);
    w.ChNoUpScript->setChecked(true);
    w.ChNoUpScript->setEnabled(true);

    std::printf("%s-field form, %d fields (%d script rows), %d of the %d records of the workbook, %s browser\n",
                qPrintable(form.name), int(form.script.size() - 1), int(form.script.size()), records, rows,
                external ? "external" : "embedded");
    bool right = true;
    if (withPauses) {
        const Measured m = run(w, server, form, records, rows, true);
        report("with the documented pauses", m);
        right = m.postsRight;
    }
    const Measured m = run(w, server, form, records, rows, false);
    report("pauses skipped            ", m);
    right = right && m.postsRight;
    measureResults(w, records);
    measureRecordsSent(w, records);
    std::fflush(stdout);
    return right;
}

} // namespace

int main(int argc, char** argv)
{
    // A private home, so that settings and folders of the benchmark never touch the user's own.
    static QTemporaryDir home;
    enterPrivateHome(home.path());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    BenchApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("records"), QStringLiteral("records per run (default 200)"));
    const QCommandLineOption formOption(QStringLiteral("form"), QStringLiteral("six, twenty or both"),
                                        QStringLiteral("form"), QStringLiteral("both"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("records in the workbook"),
                                        QStringLiteral("rows"));
    const QCommandLineOption noPauses(QStringLiteral("no-pauses"), QStringLiteral("only the run without pauses"));
    const QCommandLineOption history(QStringLiteral("history"),
                                     QStringLiteral("the six-field form calls history.replaceState on load"));
    const QCommandLineOption externalOption(QStringLiteral("external"),
                                            QStringLiteral("the runs in a window of the external browser"));
    parser.addOptions({formOption, rowsOption, noPauses, history, externalOption});
    parser.addHelpOption();
    parser.process(app);
    const int records = qMax(1, parser.positionalArguments().value(0, QStringLiteral("200")).toInt());
    const int rows = qMax(records, parser.value(rowsOption).toInt());
    const QString which = parser.value(formOption);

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

    QTemporaryDir folder;
    QStringList files;
    for (const char* name : {"照片甲.jpg", "photo b.jpg", "photo-c.png"}) {
        QFile f(QDir(folder.path()).filePath(QString::fromUtf8(name)));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QByteArray(2048, 'x'));
        files << f.fileName();
    }

    std::printf("auto-submit runs against loopback forms answering at once\n");
    bool right = true;
    if (which == QLatin1String("six") || which == QLatin1String("both")) {
        BenchForm six = sixFieldForm();
        if (parser.isSet(history))
            six.page += QStringLiteral("?history=1");
        right = benchForm(six, server, records, rows, !parser.isSet(noPauses), parser.isSet(externalOption),
                          folder.path()) && right;
    }
    if (which == QLatin1String("twenty") || which == QLatin1String("both"))
        right = benchForm(twentyFieldForm(files), server, records, rows, !parser.isSet(noPauses),
                          parser.isSet(externalOption), folder.path()) && right;
    return right ? 0 : 2;
}
