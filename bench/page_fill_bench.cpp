// Writes one record of 20 fields (text fields, text areas, radio groups, check boxes, selects
// and a file field) into a loaded page 100 times, records alternating so that every write
// changes the page, and reports the time per record: the page calls (script calls, trusted
// clicks) and the rest, the program's own work, for the 19 rows besides the file field and for
// the file field apart. The documented pauses of the steps (0.1 s and 0.2 s around a file
// field's hand-over) are skipped here and reported separately.
//
// With --external the page is shown in a window of the external browser (Debian's Chromium,
// started with its DevTools pipe as the program starts it) and every row is written in
// external mode, the window search answering with that window at once.
//
// Usage: bench_page_fill [records] [--external]   (default 100; run under an X server)
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineView>

#include "common/Waits.h"
#include "fill_engine/CheckBoxValue.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "common/AppConfig.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalWindow.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"

using namespace ffill;

namespace {

struct Field {
    const char* kind;
    const char* key;
    const char* ident;
    const char* ordinal;
    QString values[2];      // the two records
    QJsonObject check;      // where the value is read back
    const char* readBack;   // "value", "checked" or "file"
};

QList<Field> twentyFields(const QString& fileA, const QString& fileB)
{
    using namespace Locator;
    return {
        {"文本域", "id", "name", "", {"张三", "李四"}, byId("name"), "value"},
        {"文本域", "id", "id_no", "", {"110101199001011234", "51010119851231567X"}, byId("id_no"), "value"},
        {"文本域", "id", "phone", "", {"13800000001", "13900000002"}, byId("phone"), "value"},
        {"文本域", "id", "email", "", {"zs@example.cn", "ls@example.cn"}, byId("email"), "value"},
        {"文本域", "name", "company", "", {"甲公司 \"总部\"", "乙公司 </script>"}, byName("company"), "value"},
        {"文本域", "name", "title", "", {"工程师", "经理"}, byName("title"), "value"},
        {"文本域", "input", "", "6", {"100000", "610000"}, byName("zip"), "value"},
        {"文本域", "input", "", "7", {"301", "1202"}, byName("room"), "value"},
        {"文本域", "name", "address", "", {"北京市\n东城区", "成都市\n锦江区"}, byName("address"), "value"},
        {"文本域", "textarea", "", "1", {"无", "备注'); x='"}, byName("remark"), "value"},
        {"单选项", "name", "sex", "", {"男", "女"}, byName("sex", 0), "radio"},
        {"单选项", "name", "married", "", {"是", "否"}, byName("married", 0), "radio"},
        {"单选项", "name", "shift", "", {"中", "晚"}, byName("shift", 1), "radio"},
        {"复选项", "id", "agree", "", {"是", "否"}, byId("agree"), "checked"},
        {"复选项", "name", "news", "", {"1", ""}, byName("news"), "checked"},
        {"复选项", "input", "", "17", {"1", "0"}, byTag("INPUT", 17), "checked"},
        {"列表项", "id", "province", "", {"四川", "广东"}, byId("province"), "option"},
        {"列表项", "name", "education", "", {"本科", "大专"}, byName("education"), "option"},
        {"列表项", "order", "", "2", {"AB", "O"}, byTag("select", 2), "option"},
        {"文件域", "id", "photo", "", {fileA, fileB}, byId("photo"), "file"},
    };
}

PageFillRow rowOf(const Field& f, int record)
{
    PageFillRow r;
    r.kind = QString::fromUtf8(f.kind);
    r.keyType = QString::fromUtf8(f.key);
    r.ident = QString::fromUtf8(f.ident);
    r.ordinal = QString::fromUtf8(f.ordinal);
    r.value = f.values[record % 2];
    return r;
}

// Whether the page holds the record's values.
bool pageHolds(PageBrowser& browser, const QList<Field>& fields, int record)
{
    bool all = true;
    for (const Field& f : fields) {
        const QString& want = f.values[record % 2];
        const QString how = QString::fromUtf8(f.readBack);
        bool ok = false;
        if (how == "value") {
            ok = browser.call({}, "getValue", {f.check}).value.toString() == want;
        } else if (how == "radio") {
            // The group's members in order; the checked one must carry the value.
            const JsResult members = browser.call({}, "members", {Locator::byKey("INPUT", f.ident)});
            for (const QJsonValue& m : members.value.toArray()) {
                if (m.toObject().value("checked").toBool())
                    ok = m.toObject().value("value").toString() == want;
            }
        } else if (how == "checked") {
            const bool ticked = checkBoxValueTicks(want);
            ok = browser.call({}, "getChecked", {f.check}).value.toBool() == ticked;
        } else if (how == "option") {
            const JsResult options = browser.call({}, "getOptions", {f.check});
            for (const QJsonValue& o : options.value.toArray()) {
                if (o.toObject().value("selected").toBool())
                    ok = o.toObject().value("text").toString() == want;
            }
        } else if (how == "file") {
            ok = browser.call({}, "chosenFile", {f.check}).value.toString() == want;
        }
        if (!ok) {
            std::fprintf(stderr, "record %d: field %s %s does not hold its value\n", record, f.key, f.ident);
            all = false;
        }
    }
    return all;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Writes the record's rows but the file field, in the script's order, as the fill pass does.
void writeRows(PageFillContext& context, PageFillRun& run, const QList<PageFillRow>& rows)
{
    FillScriptRows(context, run, rows, [](qsizetype) { return true; });
}

// The page in a window of the external browser, started with a private profile.
ExternalWindow* externalWindowOn(ExternalBrowser& browser, const QString& profile, const QString& address)
{
    browser.configure(AppConfig::externalBrowser(), profile);
    if (!browser.open(address))
        return nullptr;
    ExternalWindow* window = nullptr;
    waitUntil([&] {
        for (ExternalWindow* w : browser.windows()) {
            if (w->locationUrl() == address && w->isAlive() && !w->isBusy() && w->readyState() == 4)
                window = w;
        }
        return window != nullptr;
    }, 30000);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    // Settings of the run (the setting "File") stay out of the user's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool external = arguments.contains(QStringLiteral("--external"));
    int records = 100;
    for (const QString& a : arguments) {
        if (!a.startsWith(QLatin1String("--")))
            records = std::max(1, a.toInt());
    }

    QStringList files;
    for (const char* name : {"照片甲.jpg", "photo b.jpg"}) {
        QFile f(home.filePath(QString::fromUtf8(name)));
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write(QByteArray(2048, 'x'));
        files << f.fileName();
    }
    const QList<Field> fields = twentyFields(files.at(0), files.at(1));
    const QString address = QUrl::fromLocalFile(QStringLiteral(FFILL_BENCH_DIR "/fill_twenty_fields.html")).toString();

    QWebEngineView view;
    view.resize(1200, 900);
    EmbeddedBrowser embedded(&view);
    ExternalBrowser externalBrowser;
    PageBrowser* browser = &embedded;
    if (external) {
        browser = externalWindowOn(externalBrowser, home.filePath(QStringLiteral("browser-profile")), address);
        if (!browser) {
            std::fprintf(stderr, "the external browser showed no window on the page\n");
            return 2;
        }
    } else {
        view.show();
        waitUntil([&] { return view.isVisible(); }, 5000);
        embedded.navigate(address);
        if (!pageWait(embedded, 30)) {
            std::fprintf(stderr, "the page did not load\n");
            return 2;
        }
    }

    PageFillContext context;
    context.browser = browser;
    context.document = PageDocument(browser);
    context.external = external;
    // An auto-submit run: the input helper runs for the whole run, not per file field.
    context.autoRun = true;

    PageFillRun run;
    run.windowSearch = [browser](const PageFillContext&, double) { return browser; };
    int pauses = 0;
    double pausedSeconds = 0;
    run.pause = [&](double s) {
        ++pauses;
        pausedSeconds += s;
    };
    const auto rowsOf = [&](int record) {
        QList<PageFillRow> rows;
        for (const Field& f : fields)
            rows.append(rowOf(f, record));
        return rows;
    };

    // One record first, so that the page and the engine are warm.
    {
        QList<PageFillRow> rows = rowsOf(1);
        const PageFillRow file = rows.takeLast();
        writeRows(context, run, rows);
        FillScriptRow(context, run, file);
    }

    QList<qint64> totals;
    qint64 rowsTime = 0, rowsPage = 0, fileTime = 0, filePage = 0, pageTime = 0;
    int rowsCalls = 0, calls = 0;
    pauses = 0;
    pausedSeconds = 0;
    bool allHeld = true;
    for (int record = 0; record < records; ++record) {
        QList<PageFillRow> rows = rowsOf(record);
        const PageFillRow file = rows.takeLast();
        run.pageCalls = {};
        QElapsedTimer clock;
        clock.start();
        writeRows(context, run, rows);
        const qint64 rowsDone = clock.nsecsElapsed();
        const PageCallClock rowsClock = run.pageCalls;
        FillScriptRow(context, run, file);
        totals.append(clock.nsecsElapsed());
        rowsTime += rowsDone;
        rowsPage += rowsClock.nanoseconds;
        rowsCalls += rowsClock.calls;
        fileTime += clock.nsecsElapsed() - rowsDone;
        filePage += run.pageCalls.nanoseconds - rowsClock.nanoseconds;
        pageTime += run.pageCalls.nanoseconds;
        calls += run.pageCalls.calls;
        if (record == 0 || record == records - 1)
            allHeld = pageHolds(*browser, fields, record) && allHeld;
    }
    FileHandoff::write(QString());

    qint64 total = 0;
    for (qint64 t : totals)
        total += t;
    QList<qint64> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    std::printf("page fill: %d records of %d fields into a loaded page (%s)\n", records, int(fields.size()),
                external ? "external browser" : "embedded browser");
    std::printf("per record, mean: %.1f ms = page calls %.1f ms (%.1f calls) + rest %.1f ms\n", ms(total) / records,
                ms(pageTime) / records, double(calls) / records, ms(total - pageTime) / records);
    std::printf("per record, median %.1f ms, slowest %.1f ms\n", ms(sorted.at(records / 2)), ms(sorted.last()));
    std::printf("  the 19 rows besides the file field: %.2f ms per record, of which page calls %.2f ms (%.1f calls)\n",
                ms(rowsTime) / records, ms(rowsPage) / records, double(rowsCalls) / records);
    std::printf("  the file field: %.2f ms per record, of which page calls %.2f ms\n", ms(fileTime) / records,
                ms(filePage) / records);
    std::printf("documented pauses skipped: %.2f s per record (%d pauses in all)\n", pausedSeconds / records, pauses);
    std::printf("values verified on the page: %s\n", allHeld ? "yes" : "NO");
    if (external)
        externalBrowser.end();
    return allHeld ? 0 : 1;
}
