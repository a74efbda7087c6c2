#pragma once
// The texts of the boxes a fill run shows, as the message trace records them (icon|text).
#include <QString>

namespace ffill::test {

// The closing box of an auto-submit run that submitted `submitted` of `records` records.
inline QString runCompletedBox(int submitted, int records)
{
    return QStringLiteral("information|指定记录数自动填写提交完毕！\n已提交%1条记录（共%2条）。").arg(submitted).arg(records);
}

} // namespace ffill::test
