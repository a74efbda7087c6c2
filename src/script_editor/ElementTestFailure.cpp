#include "script_editor/ElementTestFailure.h"

namespace ffill {

QString elementTestFailureReason(const QString& error)
{
    if (error == QLatin1String("no element") || error.startsWith(QLatin1String("no member"))
        || error == QLatin1String("not a group"))
        return QStringLiteral("网页上找不到这个元素（网页可能已经改变，请重新初始化表单）");
    if (error == QLatin1String("a group has no such property"))
        return QStringLiteral("网页上有多个同名的元素，无法确定是哪一个");
    if (error == QLatin1String("cannot be clicked"))
        return QStringLiteral("这个元素不能点击");
    if (error == QLatin1String("no value"))
        return QStringLiteral("这个元素不能填写");
    if (error == QLatin1String("no checked state"))
        return QStringLiteral("这个元素不是复选框或单选按钮");
    if (error == QLatin1String("no options"))
        return QStringLiteral("这个元素不是下拉列表");
    if (error.startsWith(QLatin1String("no frame")) || error == QLatin1String("no document")
        || error == QLatin1String("frame of another origin"))
        return QStringLiteral("网页上找不到表单所在的框架（网页可能已经改变，请重新初始化表单）");
    if (error.startsWith(QLatin1String("no answer from the page"))
        || error == QLatin1String("the page-access library is missing"))
        return QStringLiteral("网页没有应答（可能正在加载或已经关闭）");
    return QStringLiteral("网页没有执行这个操作（%1）").arg(error);
}

QString elementTestFailureMessage(const QString& caption, const QString& error)
{
    return QStringLiteral("测试“%1”没有完成：%2。").arg(caption, elementTestFailureReason(error));
}

} // namespace ffill
