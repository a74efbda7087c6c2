#pragma once
// What the fill and submit commands share when the page is gone.
#include <QString>

namespace ffill {

// The page-closed message (critical icon).
inline const QString kPageClosedMessage =
    QStringLiteral("目标网页已经被异常关闭，操作失败！\r\n请重新登录打开目标网页后重试！");

} // namespace ffill
