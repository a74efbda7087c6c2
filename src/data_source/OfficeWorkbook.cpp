#include "data_source/OfficeWorkbook.h"

#include "data_source/CellText.h"
#include "data_source/OfficeSession.h"

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/XInputStream.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/Date.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <QFile>

#include <functional>
#include <map>
#include <vector>

namespace ffill {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

ValueFormat valueFormatOfType(sal_Int16 type)
{
    namespace NF = css::util::NumberFormat;
    if (type & NF::LOGICAL)
        return ValueFormat::Logical;
    if ((type & NF::DATETIME) == NF::DATETIME)
        return ValueFormat::DateTime;
    if (type & NF::DATE)
        return ValueFormat::Date;
    if (type & NF::TIME)
        return ValueFormat::Time;
    return ValueFormat::Number;
}

// The import filter the office read a document with.
QString filterOf(const Reference<css::frame::XModel>& model)
{
    OUString filter;
    for (const css::beans::PropertyValue& arg : model->getArgs()) {
        if (arg.Name == "FilterName")
            arg.Value >>= filter;
    }
    return toQString(filter);
}

// Whether a document was read as a workbook (Excel's formats in every version, the office's
// own spreadsheet formats) and not by one of the text or other imports that take in any file.
bool isWorkbookFilter(const QString& filter)
{
    return filter.contains(QLatin1String("Excel")) || filter.startsWith(QLatin1String("calc8"))
        || filter == QLatin1String("StarOffice XML (Calc)") || filter == QLatin1String("Calc Office Open XML");
}

// Reads every part of a workbook kept as a zip package (.xlsx, .ods) to its end, which checks
// each part's checksum; a damaged part throws. The office opens a package with damaged parts
// with what it could read of them, often an empty sheet, and says nothing.
void readWholePackage(OfficeSession& session, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(4) != QByteArrayLiteral("PK\x03\x04"))
        return;
    Sequence<Any> where(1);
    where.getArray()[0] = Any(officeFileUrl(path));
    Reference<css::container::XNameAccess> package(
        session.remoteContext->getServiceManager()->createInstanceWithArgumentsAndContext(
            OUString("com.sun.star.packages.zip.ZipFileAccess"), where, session.remoteContext),
        UNO_QUERY_THROW);
    for (const OUString& part : package->getElementNames()) {
        Reference<css::io::XInputStream> stream;
        if (!(package->getByName(part) >>= stream) || !stream.is())
            throw css::uno::RuntimeException(OUString("a part of the workbook cannot be read"));
        Sequence<sal_Int8> bytes;
        while (stream->readBytes(bytes, 1 << 16) > 0) {
        }
        stream->closeInput();
    }
}

} // namespace

struct OfficeWorkbook::Impl {
    std::shared_ptr<OfficeSession> session;
    QString path;
    Reference<css::frame::XModel> model;
    Reference<css::sheet::XSpreadsheet> sheet; // sheet 1
    Reference<css::util::XNumberFormats> formats;
    QDate nullDate{1899, 12, 30};
    std::map<sal_Int32, ValueFormat> formatOfKey;
    QString lastError;
    bool closed = false;
    int calls = 0;

    bool call(const std::function<void()>& f)
    {
        ++calls;
        return guardedCall(*session, &lastError, f);
    }
    bool alive() const { return !closed && model.is() && session && session->alive(); }

    ValueFormat formatOf(const Reference<css::table::XCell>& cell)
    {
        Reference<css::beans::XPropertySet> props(cell, UNO_QUERY_THROW);
        sal_Int32 key = 0;
        props->getPropertyValue(OUString("NumberFormat")) >>= key;
        auto known = formatOfKey.find(key);
        if (known != formatOfKey.end())
            return known->second;
        sal_Int16 type = 0;
        if (formats.is())
            formats->getByKey(key)->getPropertyValue(OUString("Type")) >>= type;
        ValueFormat format = valueFormatOfType(type);
        formatOfKey.emplace(key, format);
        return format;
    }
};

OfficeWorkbook::OfficeWorkbook(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

OfficeWorkbook::~OfficeWorkbook()
{
    close();
}

std::unique_ptr<OfficeWorkbook> OfficeWorkbook::load(const std::shared_ptr<OfficeSession>& session,
                                                     const QString& path, const QString& password,
                                                     QString* error)
{
    auto impl = std::make_unique<Impl>();
    impl->session = session;
    impl->path = path;
    const bool loaded = guardedCall(*session, error, [&] {
        std::vector<css::beans::PropertyValue> args{
            unoProperty("Hidden", Any(true)),
            // A user's workbook runs no macros and fetches no links.
            unoProperty("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
            unoProperty("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
        };
        if (!password.isEmpty())
            args.push_back(unoProperty("Password", Any(toOUString(password))));
        readWholePackage(*session, path);
        Reference<css::frame::XComponentLoader> loader(session->desktop, UNO_QUERY_THROW);
        Reference<css::lang::XComponent> component =
            loader->loadComponentFromURL(officeFileUrl(path), OUString("_blank"), 0, unoArguments(args));
        if (!component.is())
            throw css::uno::RuntimeException(OUString("the workbook cannot be opened"));
        Reference<css::sheet::XSpreadsheetDocument> document(component, UNO_QUERY);
        if (!document.is()) {
            Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
            throw css::uno::RuntimeException(OUString("the file is not a workbook"));
        }
        impl->model.set(component, UNO_QUERY_THROW);
        // A file that is no workbook may still be taken in as text; it is damaged, not empty.
        if (!isWorkbookFilter(filterOf(impl->model))) {
            Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
            impl->model.clear();
            if (closeable.is())
                closeable->close(true);
            throw css::uno::RuntimeException(OUString("the file is no workbook or it is damaged"));
        }
        Reference<css::container::XIndexAccess> sheets(document->getSheets(), UNO_QUERY_THROW);
        impl->sheet.set(sheets->getByIndex(0), UNO_QUERY_THROW);
        Reference<css::util::XNumberFormatsSupplier> supplier(component, UNO_QUERY);
        if (supplier.is()) {
            impl->formats = supplier->getNumberFormats();
            css::util::Date nullDate;
            if (supplier->getNumberFormatSettings()->getPropertyValue(OUString("NullDate")) >>= nullDate)
                impl->nullDate = QDate(nullDate.Year, nullDate.Month, nullDate.Day);
        }
    });
    if (!loaded) {
        if (error && error->isEmpty())
            *error = QStringLiteral("the workbook cannot be opened");
        return nullptr;
    }
    return std::unique_ptr<OfficeWorkbook>(new OfficeWorkbook(std::move(impl)));
}

bool OfficeWorkbook::isOpen() const
{
    return d->alive();
}

QString OfficeWorkbook::path() const
{
    return d->path;
}

QString OfficeWorkbook::lastError() const
{
    return d->lastError;
}

int OfficeWorkbook::callCount() const
{
    return d->calls;
}

std::optional<UsedRange> OfficeWorkbook::usedRange()
{
    if (!d->alive())
        return std::nullopt;
    UsedRange range;
    const bool ok = d->call([&] {
        Reference<css::sheet::XSheetCellCursor> cursor = d->sheet->createCursor();
        Reference<css::sheet::XUsedAreaCursor> used(cursor, UNO_QUERY_THROW);
        used->gotoStartOfUsedArea(false);
        used->gotoEndOfUsedArea(true);
        Reference<css::sheet::XCellRangeAddressable> addressable(cursor, UNO_QUERY_THROW);
        const css::table::CellRangeAddress address = addressable->getRangeAddress();
        range.firstRow = address.StartRow + 1;
        range.rowCount = address.EndRow - address.StartRow + 1;
        range.firstColumn = address.StartColumn + 1;
        range.columnCount = address.EndColumn - address.StartColumn + 1;
    });
    if (!ok)
        return std::nullopt;
    return range;
}

QString OfficeWorkbook::readCellText(int row, int column, bool* ok)
{
    QString text;
    const bool read = d->alive() && row >= 1 && column >= 1 && d->call([&] {
        Reference<css::table::XCell> cell = d->sheet->getCellByPosition(column - 1, row - 1);
        switch (cell->getType()) {
        case css::table::CellContentType_EMPTY:
            break;
        case css::table::CellContentType_VALUE:
            text = cellValueText(cell->getValue(), d->formatOf(cell), d->nullDate);
            break;
        case css::table::CellContentType_TEXT:
            text = toQString(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
            break;
        case css::table::CellContentType_FORMULA: {
            Reference<css::beans::XPropertySet> props(cell, UNO_QUERY_THROW);
            sal_Int32 resultType = 0;
            props->getPropertyValue(OUString("FormulaResultType2")) >>= resultType;
            if (resultType == css::sheet::FormulaResult::VALUE)
                text = cellValueText(cell->getValue(), d->formatOf(cell), d->nullDate);
            else if (resultType == css::sheet::FormulaResult::STRING)
                text = toQString(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
            else
                throw css::uno::RuntimeException(OUString("the cell holds an error value"));
            break;
        }
        default:
            break;
        }
    });
    if (ok)
        *ok = read;
    return read ? text : QString();
}

QStringList OfficeWorkbook::readRowTexts(int row, int firstColumn, int lastColumn)
{
    QStringList texts;
    for (int column = firstColumn; column <= lastColumn; ++column)
        texts << readCellText(row, column);
    return texts;
}

QList<OfficeWorkbook::CellRead> OfficeWorkbook::readRowCells(int row, const QList<int>& columns)
{
    QList<CellRead> cells(columns.size());
    QList<bool> read(columns.size(), false);
    int first = 0;
    int last = 0;
    for (int column : columns) {
        if (column < 1)
            continue;
        first = first == 0 ? column : qMin(first, column);
        last = qMax(last, column);
    }
    // The range's texts and numbers: a text (or an empty cell, or a formula's text) comes as
    // its text, a number (or a formula's number) as its value, an error value as nothing.
    Sequence<Any> values;
    if (d->alive() && row >= 1 && first >= 1) {
        d->call([&] {
            Reference<css::sheet::XCellRangeData> range(
                d->sheet->getCellRangeByPosition(first - 1, row - 1, last - 1, row - 1), UNO_QUERY_THROW);
            const Sequence<Sequence<Any>> rows = range->getDataArray();
            if (rows.getLength() == 1)
                values = rows[0];
        });
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int offset = columns[i] - first;
        if (columns[i] < 1 || offset >= values.getLength())
            continue;
        const Any& value = values[offset];
        OUString text;
        double number = 0;
        if (value >>= text) {
            cells[i] = {toQString(text), true};
            read[i] = true;
        } else if (value.getValueTypeClass() == css::uno::TypeClass_DOUBLE && (value >>= number)) {
            // A number is written by its cell's format.
            QString formatted;
            if (d->call([&] {
                    Reference<css::table::XCell> cell = d->sheet->getCellByPosition(columns[i] - 1, row - 1);
                    formatted = cellValueText(number, d->formatOf(cell), d->nullDate);
                })) {
                cells[i] = {formatted, true};
                read[i] = true;
            }
        }
    }
    // What the range could not tell (an error value, a position outside the sheet, a failed
    // read) is read cell by cell, which says why.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (read[i])
            continue;
        bool ok = false;
        const QString text = readCellText(row, columns[i], &ok);
        cells[i] = {text, ok};
    }
    return cells;
}

bool OfficeWorkbook::writeCellText(int row, int column, const QString& text)
{
    if (!d->alive() || row < 1 || column < 1)
        return false;
    return d->call([&] {
        Reference<css::table::XCell> cell = d->sheet->getCellByPosition(column - 1, row - 1);
        // Setting the cell's text (not its formula) keeps "=..." as plain text.
        Reference<css::text::XText>(cell, UNO_QUERY_THROW)->setString(toOUString(text));
    });
}

bool OfficeWorkbook::save()
{
    if (!d->alive())
        return false;
    const bool stored = d->call([&] {
        Reference<css::frame::XStorable> storable(d->model, UNO_QUERY_THROW);
        storable->store();
    });
    if (stored)
        return true;
    // The file may have been moved or deleted while the workbook was open: write it again
    // where it was opened, in its own format and with its own password, so that nothing
    // written into it is lost.
    return d->call([&] {
        Reference<css::frame::XStorable> storable(d->model, UNO_QUERY_THROW);
        const Sequence<css::beans::PropertyValue> opened = d->model->getArgs();
        std::vector<css::beans::PropertyValue> kept;
        for (const css::beans::PropertyValue& arg : opened) {
            if (arg.Name == "FilterName" || arg.Name == "Password" || arg.Name == "EncryptionData")
                kept.push_back(arg);
        }
        storable->storeToURL(storable->getLocation(), unoArguments(kept));
    });
}

void OfficeWorkbook::close()
{
    if (d->closed)
        return;
    d->closed = true;
    if (!d->model.is() || !d->session || !d->session->alive()) {
        d->model.clear();
        return;
    }
    d->call([&] {
        Reference<css::util::XModifiable> modifiable(d->model, UNO_QUERY);
        if (modifiable.is())
            modifiable->setModified(false);
        Reference<css::util::XCloseable> closeable(d->model, UNO_QUERY_THROW);
        try {
            closeable->close(true);
        } catch (const css::util::CloseVetoException&) {
            // Busy documents close themselves once free (ownership passed on by close(true)).
        }
    });
    d->sheet.clear();
    d->formats.clear();
    d->model.clear();
}

bool OfficeWorkbook::setVisible(bool visible)
{
    if (!d->alive())
        return false;
    return d->call([&] {
        Reference<css::frame::XController> controller = d->model->getCurrentController();
        Reference<css::awt::XWindow> window = controller->getFrame()->getContainerWindow();
        window->setVisible(visible);
    });
}

} // namespace ffill
