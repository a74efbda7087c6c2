#include "support/UserScript.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "main_window/FFill.h"
#include "support/OfficeWindow.h"
#include "support/UiDriver.h"

namespace ffill::test {

void selectListItem(UiDriver& ui, const QString& list, const QString& text)
{
    QListWidget* widget = ui.find<QListWidget>(list);
    ASSERT_TRUE(widget);
    const QList<QListWidgetItem*> found = widget->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << list.toStdString() << " " << text.toStdString();
    ui.select(list, widget->row(found.first()));
}

void chooseTestValue(UiDriver& ui, const QString& text)
{
    const int index = ui.window().CmbList->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QStringList items;
    for (int i = 0; i < ui.window().CmbList->count(); ++i)
        items << ui.window().CmbList->itemText(i);
    ASSERT_GE(index, 0) << text.toStdString() << " among " << items.join('|').toStdString();
    ui.select(QStringLiteral("CmbList"), index);
}

void runRecordsByUser(OfficeWindow& window, const QString& book, const QList<CellInput>& cells)
{
    UiDriver& ui = *window.ui;
    const QString path = window.make(book, cells);
    ASSERT_TRUE(ui.answerFileDialog(path));
    ui.click(QStringLiteral("CmdXls"));
    ASSERT_EQ(ui.window().LXls->text(), path);
    window.server->clearRequests();
    ui.clearTrace();
    ui.setChecked(QStringLiteral("ChAuto"), true);
    ASSERT_TRUE(ui.window().CmdFill->isEnabled());
    ui.click(QStringLiteral("CmdFill"));
}

} // namespace ffill::test
