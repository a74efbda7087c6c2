// How long the data source takes with a large workbook: starting the office, opening a workbook
// of 10,000 records and measuring it (used range and title row, as the first try-fill does), and
// reading one record's cells at the top, the middle and the end of the sheet, and saving the
// workbook after writing one status.
//
// The workbooks are made in a temporary folder: a CSV text is loaded by the office and stored
// as .xlsx and .xls.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "data_source/OfficeApp.h"
#include "data_source/OfficeSession.h"
#include "data_source/OfficeWorkbook.h"

using namespace ffill;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

constexpr int kRecords = 10000;
constexpr int kColumns = 8;
constexpr int kReads = 200;

QString writeCsv(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("records.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("姓名,手机,身份证号,出生日期,地址,金额,备注,编号\n");
    for (int i = 1; i <= kRecords; ++i) {
        file.write(QStringLiteral("用户%1,%2,\"11010119900101%3\",1990-01-%4,北京市海淀区%1号,%5,备注%1,%1\n")
                       .arg(i)
                       .arg(13800000000LL + i)
                       .arg(i % 10000, 4, 10, QLatin1Char('0'))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(i * 1.25)
                       .toUtf8());
    }
    return path;
}

bool convert(OfficeApp& app, const QString& csv, const QString& target, const char* filter)
{
    auto session = app.session();
    QString error;
    Reference<css::lang::XComponent> component;
    const bool ok = guardedCall(*session, &error, [&] {
        Reference<css::frame::XComponentLoader> loader(session->desktop, UNO_QUERY_THROW);
        std::vector<css::beans::PropertyValue> load{
            unoProperty("Hidden", Any(true)),
            unoProperty("FilterName", Any(OUString("Text - txt - csv (StarCalc)"))),
            unoProperty("FilterOptions", Any(OUString("44,34,76,1"))),
        };
        component = loader->loadComponentFromURL(officeFileUrl(csv), OUString("_blank"), 0, unoArguments(load));
        std::vector<css::beans::PropertyValue> store{unoProperty("FilterName", Any(OUString::createFromAscii(filter))),
                                                     unoProperty("Overwrite", Any(true))};
        Reference<css::frame::XStorable>(component, UNO_QUERY_THROW)
            ->storeToURL(officeFileUrl(target), unoArguments(store));
    });
    guardedCall(*session, nullptr, [&] {
        if (component.is())
            Reference<css::util::XCloseable>(component, UNO_QUERY_THROW)->close(true);
    });
    if (!ok)
        std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(target), qPrintable(error));
    return ok;
}

double medianMicroseconds(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return nanoseconds[nanoseconds.size() / 2] / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString csv = writeCsv(folder.path());

    OfficeApp app(folder.path());
    QElapsedTimer clock;
    clock.start();
    if (!app.start()) {
        std::fprintf(stderr, "the office does not start: %s\n", qPrintable(app.lastError()));
        return 1;
    }
    std::printf("office start (new profile): %lld ms\n", static_cast<long long>(clock.elapsed()));

    const struct {
        const char* suffix;
        const char* filter;
    } formats[] = {{"xlsx", "Calc MS Excel 2007 XML"}, {"xls", "MS Excel 97"}};
    for (const auto& format : formats) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("records.%1").arg(format.suffix));
        if (!convert(app, csv, path, format.filter))
            return 1;

        clock.restart();
        auto book = app.openWorkbook(path);
        if (!book) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(app.lastError()));
            return 1;
        }
        const qint64 opened = clock.elapsed();
        const auto range = book->usedRange();
        const QStringList titles = book->readRowTexts(range->firstRow, range->firstColumn,
                                                      range->firstColumn + range->columnCount - 1);
        std::printf("%s, %d records x %d columns: open %lld ms, open and measure %lld ms (%d rows, %d titles)\n",
                    format.suffix, kRecords, kColumns, static_cast<long long>(opened),
                    static_cast<long long>(clock.elapsed()), range->rowCount, int(titles.size()));

        for (int row : {2, kRecords / 2, kRecords + 1}) {
            std::vector<qint64> times;
            for (int i = 0; i < kReads; ++i) {
                clock.restart();
                for (int column = 1; column <= kColumns; ++column)
                    book->readCellText(row, column);
                times.push_back(clock.nsecsElapsed());
            }
            std::printf("  one record (%d cells) at row %d: median %.0f us\n", kColumns, row, medianMicroseconds(times));
        }
        {
            std::vector<qint64> times;
            for (int i = 0; i < 10; ++i) {
                clock.restart();
                book->writeCellText(2 + i, kColumns + 1, QStringLiteral("提交成功"));
                book->save();
                times.push_back(clock.nsecsElapsed());
            }
            std::printf("  one status written and the workbook saved: median %.0f ms\n", medianMicroseconds(times) / 1000);
        }
        book->close();
    }
    app.quit();
    return 0;
}
