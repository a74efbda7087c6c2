// CmdFile ("指定上传文件..."): lets the user pick a local file as the test value TTest of the
// file list, without the page. While another list is the active one the button only disables
// itself. The chosen name becomes the test value only when it names an existing ordinary
// file: not a folder, not a hidden file.
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/FileDialog.h"
#include "main_window/FFill.h"
#include "script_editor/ElementTests.h"

namespace ffill {

namespace {

bool isOrdinaryFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isHidden();
}

} // namespace

void CmdFile_Click(FFill& w)
{
    if (w.ActiveList != static_cast<int>(ElementKind::File)) {
        w.CmdFile->setEnabled(false);
        return;
    }
    w.cdg.DialogTitle = QStringLiteral("指定文件");
    w.cdg.Filter = QStringLiteral("所有文件|*.*");
    const bool accepted = FileDialog::showOpen(&w, w.cdg.DialogTitle, w.cdg.Filter, w.cdg.FileName);
    if (accepted && isOrdinaryFile(w.cdg.FileName))
        Dispatcher::setText(w.TTest, w.cdg.FileName);
}

void wireFileChoiceCommand(FFill& w)
{
    Dispatcher::connectClick(w.CmdFile, [&w](Origin) { CmdFile_Click(w); });
}

} // namespace ffill
