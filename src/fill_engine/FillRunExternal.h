#pragma once
// What the fill, submit and next-record commands share when the page is gone or must be shown
// in a new external browser window.
#include <QString>

namespace ffill {

class FFill;

// The page-closed message (critical icon).
inline const QString kPageClosedMessage =
    QStringLiteral("目标网页已经被异常关闭，操作失败！\r\n请重新登录打开目标网页后重试！");

// Starts the external browser again on the address of CmbUrls.
void restartExternalBrowser(FFill& w);

} // namespace ffill
