#pragma once
// The user's steps that build a fill script and run it, for tests of whole forms: an item picked
// in an element list by its text, a test value picked in the option box, and the run of a
// workbook's records ("数据源...", "自动提交" ticked, "录入").
#include <QList>
#include <QString>

#include "support/WorkbookMaker.h"

namespace ffill::test {

class OfficeWindow;
class UiDriver;

// The user clicks the item of that text in the list (fails the test when there is not one).
void selectListItem(UiDriver& ui, const QString& list, const QString& text);
// The user picks the entry of that text in the box of test values ("选项的值").
void chooseTestValue(UiDriver& ui, const QString& text);
// Makes the workbook `book` of `cells`, chooses it with "数据源...", forgets the server's
// requests and the traced boxes, ticks "自动提交" and clicks "录入".
void runRecordsByUser(OfficeWindow& window, const QString& book, const QList<CellInput>& cells);

} // namespace ffill::test
