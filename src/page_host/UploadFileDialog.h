#pragma once
// The file dialog that a file chooser of a page shows the user when the program hands no file
// over (a click of the user's own, or the file-field test): the same in the embedded browser
// and in an external window.
#include <QString>

class QWidget;

namespace ffill {

inline const QString kChooseFileTitle = QStringLiteral("选择要上传的文件");
inline const QString kChooseFileFilter = QStringLiteral("所有文件|*.*");

// The file the user picks; empty when the user cancelled.
QString askUserForUploadFile(QWidget* parent);

} // namespace ffill
