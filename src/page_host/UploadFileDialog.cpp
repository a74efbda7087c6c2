#include "page_host/UploadFileDialog.h"

#include "common/FileDialog.h"

namespace ffill {

QString askUserForUploadFile(QWidget* parent)
{
    QString chosen;
    if (!FileDialog::showOpen(parent, kChooseFileTitle, kChooseFileFilter, chosen))
        chosen.clear();
    return chosen;
}

} // namespace ffill
