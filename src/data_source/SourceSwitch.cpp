#include "data_source/SourceSwitch.h"

#include <QLabel>

#include "common/MessageService.h"
#include "data_source/SourceWorkbook.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"

namespace ffill {

bool takeChosenSource(FFill& w)
{
    if (tag(w.LXls) == w.LXls->text())
        return true;
    if (!saveDirtyWorkbook(w) && sourceWorkbookOpen(w)) {
        Messages::show(QStringLiteral("原数据源中已写入的结果未能保存，数据源未更换！\r\n请检查原数据源文件所在的文件夹之后再试。"),
                       MsgIcon::Critical);
        w.LXls->setText(tag(w.LXls));
        return false;
    }
    closeSourceWorkbook(w);
    w.BookDirty = false;
    setTag(w.LXls, w.LXls->text());
    return true;
}

} // namespace ffill
