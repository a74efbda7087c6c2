#include "fill_engine/RecordFailure.h"

namespace ffill {

namespace {

QString loadFailure(const QString& page, const PageLoad& load)
{
    switch (load.status) {
    case PageLoad::Status::None:
    case PageLoad::Status::Succeeded:
        return QString();
    case PageLoad::Status::Failed:
        if (load.httpStatus > 0)
            return QStringLiteral("%1返回了HTTP错误状态%2").arg(page).arg(load.httpStatus);
        return QStringLiteral("%1无法打开（%2）").arg(page, load.error);
    case PageLoad::Status::Loading:
    case PageLoad::Status::Stopped:
        break;
    }
    return QStringLiteral("%1未能在限定时间内载入完毕").arg(page);
}

} // namespace

QString formPageFailure(const PageLoad& load)
{
    return loadFailure(QStringLiteral("目标网页"), load);
}

QString answerFailure(const PageLoad& load)
{
    if (load.status == PageLoad::Status::None)
        return kInPlaceAnswerMissing;
    return loadFailure(QStringLiteral("提交之后的应答网页"), load);
}

QString unplacedValueCause(const UnplacedValue& value)
{
    if (value.reason == UnplacedValue::Reason::NoMatch)
        return QStringLiteral("“%1”栏没有与该记录的值“%2”相符的选项").arg(value.field, value.value);
    if (value.reason == UnplacedValue::Reason::FileNotTaken)
        return QStringLiteral("网页上的文件域“%1”无法点击或没有打开选择文件的窗口，该记录的文件“%2”未能指定").arg(value.field, value.value);
    if (value.reason == UnplacedValue::Reason::ChoiceLost)
        return QStringLiteral("“%1”栏在提交之前没有保持该记录的值“%2”所选的选项（网页在选择之后又改变了该栏的选项）")
            .arg(value.field, value.value);
    if (value.reason == UnplacedValue::Reason::ValueChanged)
        return QStringLiteral("“%1”栏在提交之前没有保持该记录的值“%2”（网页在填写之后又把它改成了“%3”）")
            .arg(value.field, value.value, value.shown);
    return QStringLiteral("网页上找不到“%1”栏，该记录的值“%2”无处填写").arg(value.field, value.value);
}

QString inPlaceErrorStatus(int status)
{
    return QStringLiteral("提交之后网站的应答返回了HTTP错误状态%1").arg(status);
}

QString inPlaceConnectionFailure(const QString& error)
{
    return QStringLiteral("提交之后与网站的连接中断（%1）").arg(error);
}

QString nothingSentPageSays(const QString& message)
{
    return QStringLiteral("点击提交按钮之后网页没有发出该记录，网页提示：“%1”").arg(message);
}

QString validationRefusal(const QString& field, const QString& label, const QString& message)
{
    const QString named = label.isEmpty() ? field : QStringLiteral("%1（%2）").arg(field, label);
    return QStringLiteral("网页拒绝提交：字段%1未通过网页的输入检查（%2）").arg(named, message);
}

QString runStoppedOnRecordMessage(int row, const QString& cause)
{
    return QStringLiteral("第%1行的记录未能提交，自动填写提交已中止！\r\n原因：%2\r\n排除故障之后再按“录入”，将从该记录继续。")
        .arg(row)
        .arg(cause);
}

QString recordNotFilledMessage(int row, const QString& cause)
{
    return QStringLiteral("第%1行的记录未能填写！\r\n原因：%2").arg(row).arg(cause);
}

QString recordNotSubmittedMessage(int row, const QString& cause)
{
    return QStringLiteral("第%1行的记录未能提交！\r\n原因：%2").arg(row).arg(cause);
}

QString runStoppedAfterSendingMessage(int row, const QString& cause)
{
    return QStringLiteral("第%1行的记录已经发出，自动填写提交已中止！\r\n原因：%2\r\n网站可能已经收到该记录，程序不会再自动提交它，请到网站上核实。\r\n再按“录入”，将从下一条记录继续。")
        .arg(row)
        .arg(cause);
}

QString recordSentWithoutAnswerMessage(int row, const QString& cause)
{
    return QStringLiteral("第%1行的记录已经发出！\r\n原因：%2\r\n网站可能已经收到该记录，程序不会再自动提交它，请到网站上核实。")
        .arg(row)
        .arg(cause);
}

} // namespace ffill
