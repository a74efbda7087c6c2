#pragma once
// The judgement of the page the national volunteer-registration site shows after a
// registration was submitted: success, or the reason of the failure as the site words it.
#include <QString>

namespace ffill {

class PageBrowser;

inline const QString kSubmitSucceeded = QStringLiteral("提交成功");
// The reason of a page that shows none of the known texts (and of a page that cannot be read).
inline const QString kUnknownSubmitError = QStringLiteral("其他未知错误");
// The reason of a registration that was sent but whose answer was never seen (no answer within
// the limit, or the connection failed after it left): the site may hold it.
inline const QString kAnswerNotSeen = QStringLiteral("已提交，未见网站应答");

// Judges `pageText` (the inner HTML of the answer page's body). True when it shows the
// registration of this person: "用户名：" followed by `userName`, `trueName` and "您的信息已提交
// 成功" all present. Otherwise false with the reason in `failReason`: "用户名重复", then
// "  证件重复" and "  身份证号码格式不正确" appended (two leading blanks each); with none of
// those, "身份证格式异常或者性别指定不匹配" when the registration link is shown again, else
// "选择项未选择完毕" when a select still asks "请选择", else "其他未知错误". Only station 0 is
// judged: any other station gives false with an empty reason.
bool CheckSubmitResult(const QString& pageText, int stationIndex, const QString& trueName,
                       const QString& userName, QString& failReason);

// The same judgement on the page `browser` shows. A page whose body cannot be read is no
// success: it is judged as a page without any known text.
bool CheckSubmitResult(PageBrowser* browser, int stationIndex, const QString& trueName,
                       const QString& userName, QString& failReason);

} // namespace ffill
