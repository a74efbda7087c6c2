#pragma once
// The message for a file field of the page that no click of the user's can reach (it is not
// displayed, invisible or of no size), so no file could be chosen for it.
#include <QString>

namespace ffill {

inline const QString kUnreachableFileFieldMessage
    = QStringLiteral("网页上的这个文件域无法点击（已隐藏或没有大小），未能为它指定文件！");

// Shows that message (exclamation icon, OK).
void reportUnreachableFileField();

} // namespace ffill
