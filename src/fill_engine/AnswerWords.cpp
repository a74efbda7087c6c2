#include "fill_engine/AnswerWords.h"

namespace ffill {

namespace {

using Says = AnswerWordsReading::Says;

// Success denied. English words are matched without regard to case.
const char* const kDenied[] = {
    "不成功", "未成功", "没有成功", "没成功", "未能成功", "未保存", "没有保存", "保存不了", "未提交", "没有提交",
    "未登记", "unsuccessful", "not successful", "no success", "not saved", "not been saved", "not created",
    "not been created", "not added", "not been added", "could not be saved",
};

// Words that only a success says.
const char* const kSuccess[] = {"成功", "感谢", "谢谢", "已受理", "已被受理", "success", "thank"};

const char* const kRefusal[] = {
    "已存在", "已被", "已注册", "重复", "失败", "错误", "不能", "无法", "无效", "不正确", "不合法", "非法",
    "未通过", "不存在", "不允许", "拒绝", "必填", "exists", "already", "failed", "failure", "invalid", "error",
    "denied", "not allowed", "cannot", "can't", "unable", "rejected", "required", "duplicate",
};

// Words that say the record is kept.
const char* const kKept[] = {
    "已保存", "保存完毕", "已提交", "提交完毕", "已登记", "登记完毕", "已录入", "已添加", "已创建", "已收到",
    "saved", "created", "added", "submitted", "received",
};

template <std::size_t N>
QString firstIn(const QString& text, const char* const (&words)[N])
{
    for (const char* word : words) {
        const QString w = QString::fromUtf8(word);
        if (text.contains(w, Qt::CaseInsensitive))
            return w;
    }
    return QString();
}

} // namespace

AnswerWordsReading readAnswerWords(const QString& text)
{
    if (QString w = firstIn(text, kDenied); !w.isEmpty())
        return {Says::Refusal, w};
    if (QString w = firstIn(text, kSuccess); !w.isEmpty())
        return {Says::Success, w};
    if (QString w = firstIn(text, kRefusal); !w.isEmpty())
        return {Says::Refusal, w};
    if (QString w = firstIn(text, kKept); !w.isEmpty())
        return {Says::Success, w};
    return {};
}

} // namespace ffill
