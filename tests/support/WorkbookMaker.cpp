#include "support/WorkbookMaker.h"

#include "data_source/OfficeApp.h"
#include "data_source/OfficeSession.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <QFileInfo>

namespace ffill::test {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

QString filterFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return QStringLiteral("Calc MS Excel 2007 XML");
    if (suffix == QLatin1String("xls"))
        return QStringLiteral("MS Excel 97");
    return QStringLiteral("calc8");
}

sal_Int32 formatKey(const Reference<css::util::XNumberFormats>& formats, const QString& code)
{
    const css::lang::Locale locale(OUString("en"), OUString("US"), OUString());
    sal_Int32 key = formats->queryKey(toOUString(code), locale, false);
    if (key < 0)
        key = formats->addNew(toOUString(code), locale);
    return key;
}

} // namespace

bool makeWorkbook(OfficeApp& app, const QString& path, const QList<CellInput>& cells,
                  const WorkbookOptions& options, QString* error)
{
    if (!app.start())
        return false;
    auto session = app.session();
    Reference<css::lang::XComponent> component;
    const bool ok = guardedCall(*session, error, [&] {
        Reference<css::frame::XComponentLoader> loader(session->desktop, UNO_QUERY_THROW);
        component = loader->loadComponentFromURL(OUString("private:factory/scalc"), OUString("_blank"), 0,
                                                 unoArguments({unoProperty("Hidden", Any(true))}));
        Reference<css::sheet::XSpreadsheetDocument> document(component, UNO_QUERY_THROW);
        Reference<css::util::XNumberFormatsSupplier> supplier(component, UNO_QUERY_THROW);
        Reference<css::util::XNumberFormats> formats = supplier->getNumberFormats();
        Reference<css::container::XIndexAccess> sheets(document->getSheets(), UNO_QUERY_THROW);
        Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), UNO_QUERY_THROW);
        for (const CellInput& input : cells) {
            Reference<css::table::XCell> cell = sheet->getCellByPosition(input.column - 1, input.row - 1);
            switch (input.kind) {
            case CellInput::Text:
                Reference<css::text::XText>(cell, UNO_QUERY_THROW)->setString(toOUString(input.text));
                break;
            case CellInput::Number:
                cell->setValue(input.number);
                break;
            case CellInput::Formula:
                cell->setFormula(toOUString(input.text));
                break;
            }
            if (!input.format.isEmpty()) {
                Reference<css::beans::XPropertySet> props(cell, UNO_QUERY_THROW);
                props->setPropertyValue(OUString("NumberFormat"), Any(formatKey(formats, input.format)));
            }
        }
        if (options.secondSheetActive) {
            document->getSheets()->insertNewByName(OUString("Other"), 1);
            Reference<css::sheet::XSpreadsheet> other(sheets->getByIndex(1), UNO_QUERY_THROW);
            for (int row = 0; row < 5; ++row)
                other->getCellByPosition(3, row + 6)->setValue(row);
            Reference<css::frame::XModel> model(component, UNO_QUERY_THROW);
            Reference<css::sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY_THROW);
            view->setActiveSheet(other);
        }
        std::vector<css::beans::PropertyValue> storeArgs{
            unoProperty("FilterName", Any(toOUString(filterFor(path)))),
            unoProperty("Overwrite", Any(true)),
        };
        if (!options.password.isEmpty()) {
            if (QFileInfo(path).suffix().toLower() == QLatin1String("xlsx")) {
                css::uno::Sequence<css::beans::NamedValue> encryption(2);
                encryption[0].Name = "OOXPassword";
                encryption[0].Value <<= toOUString(options.password);
                encryption[1].Name = "CryptoType";
                encryption[1].Value <<= OUString("Standard");
                storeArgs.push_back(unoProperty("EncryptionData", Any(encryption)));
            } else {
                storeArgs.push_back(unoProperty("Password", Any(toOUString(options.password))));
            }
        }
        Reference<css::frame::XStorable> storable(component, UNO_QUERY_THROW);
        storable->storeToURL(officeFileUrl(path), unoArguments(storeArgs));
    });
    guardedCall(*session, nullptr, [&] {
        if (component.is())
            Reference<css::util::XCloseable>(component, UNO_QUERY_THROW)->close(true);
    });
    return ok;
}

} // namespace ffill::test
