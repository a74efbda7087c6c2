#include "sites/SubmitJudgement.h"

#include "common/LegacyText.h"
#include "page_host/PageBrowser.h"
#include "page_host/PageDocument.h"
#include "page_host/PageLocator.h"

namespace ffill {

bool CheckSubmitResult(const QString& pageText, int stationIndex, const QString& trueName,
                       const QString& userName, QString& failReason)
{
    failReason.clear();
    if (stationIndex != 0)
        return false;
    if (pageText.contains(QStringLiteral("用户名：") + userName) && pageText.contains(trueName)
        && pageText.contains(QStringLiteral("您的信息已提交成功")))
        return true;

    if (pageText.contains(QStringLiteral("该用户名已经被使用了")))
        failReason = QStringLiteral("用户名重复");
    if (pageText.contains(QStringLiteral("使用该证件号码的志愿者已经注册过")))
        failReason += QStringLiteral("  证件重复");
    if (pageText.contains(QStringLiteral("身份证号码格式不正确")))
        failReason += QStringLiteral("  身份证号码格式不正确");
    if (trimBlanks(failReason).isEmpty() && pageText.contains(QStringLiteral("申请成为实名注册志愿者")))
        failReason = QStringLiteral("身份证格式异常或者性别指定不匹配");
    if (trimBlanks(failReason).isEmpty())
        failReason = pageText.contains(QStringLiteral("请选择")) ? QStringLiteral("选择项未选择完毕")
                                                                : kUnknownSubmitError;
    return false;
}

bool CheckSubmitResult(PageBrowser* browser, int stationIndex, const QString& trueName,
                       const QString& userName, QString& failReason)
{
    QString pageText;
    if (browser && stationIndex == 0) {
        const JsResult body = PageDocument(browser).call(QStringLiteral("getInnerHTML"),
                                                         {Locator::byTag(QStringLiteral("BODY"), 0)});
        if (body.ok && body.value.isString())
            pageText = body.value.toString();
    }
    return CheckSubmitResult(pageText, stationIndex, trueName, userName, failReason);
}

} // namespace ffill
