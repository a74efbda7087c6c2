#include "page_scan/ScanWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "script_editor/ScriptGrid.h"

namespace ffill::test {

ScanWindow::ScanWindow() : SharedWindow(QStringLiteral("/scan_form.html"))
{
}

void ScanWindow::settle()
{
    FFill& window = w();
    {
        const QSignalBlocker blockFrames(window.ChFrames);
        window.ChFrames->setChecked(false);
    }
    window.CmdUpdate->setEnabled(false);
    window.MS->SetRows(1);
    SharedWindow::settle();
}

void ScanWindow::clickItem(const QString& list, int row)
{
    ui->select(list, row);
}

} // namespace ffill::test
