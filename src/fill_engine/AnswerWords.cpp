#include "fill_engine/AnswerWords.h"

#include <QList>
#include <QRegularExpression>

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
    // A duplicate.
    "已存在", "已被", "已注册", "已使用", "已占用", "重复", "exists", "already", "in use", "duplicate",
    // A quota or a closing.
    "已满", "已截止", "截止报名", "已结束", "未开放",
    // Wrong input.
    "有误", "不符合", "不正确", "请输入正确", "格式错误", "错误", "无效", "不合法", "非法", "不可用", "必填",
    "invalid", "incorrect", "not valid", "required", "error", "wrong",
    // A failure or a refusal.
    "失败", "不能", "无法", "未通过", "不存在", "不允许", "禁止", "拒绝", "请先登录", "未登录", "failed",
    "failure", "denied", "forbidden", "not allowed", "could not", "couldn't", "cannot", "can't", "unable",
    "rejected",
};

// Words that say the record is kept.
const char* const kKept[] = {
    "已保存", "保存完毕", "已提交", "提交完毕", "已登记", "登记完毕", "已报名", "已录入", "已添加", "已创建",
    "已收到", "saved", "created", "added", "inserted", "submitted", "received",
};

// Nouns that name a field identifying a person or a record: followed by the words of a
// duplicate, the site has it already.
const char* const kIdentifyingFields =
    "手机号码|手机号|手机|电话号码|电话|联系电话|号码|身份证号码|身份证号|身份证|证件号码|证件号|证件|用户名|登录名|"
    "账号|帐号|账户|帐户|邮箱|电子邮箱|邮件地址|学号|工号|编号|车牌号|姓名|名字|昵称";
// Nouns that name a field only after "该" or "此" ("该人员", "此记录").
const char* const kOtherFields = "人员|用户|人|记录|信息|数据|资料|学生|会员|单位|企业|账号|帐号";
// The words of a duplicate after a field, unless they go on to say it succeeded.
const char* const kDuplicateWords = "\\s*(?:已经|已)(?:登记|报名|注册|存在|被|使用|占用)(?!\\s*成功)";

// A word of the tables: Chinese by its letters anywhere; English without regard to case, at
// the start of a word ("error" in "errors", not in "terror"), a phrase also at the end of one
// ("in use", not "in user").
struct TableWord {
    QString text;
    QRegularExpression english;
};

template <std::size_t N>
QList<TableWord> tableOf(const char* const (&words)[N])
{
    QList<TableWord> out;
    for (const char* word : words) {
        const QString w = QString::fromUtf8(word);
        TableWord t{w, {}};
        if (w.front().unicode() < 0x80) {
            const QString end = w.contains(QLatin1Char(' ')) ? QStringLiteral("(?![A-Za-z])") : QString();
            t.english = QRegularExpression(QStringLiteral("(?<![A-Za-z])") + QRegularExpression::escape(w) + end,
                                           QRegularExpression::CaseInsensitiveOption);
        }
        out.append(t);
    }
    return out;
}

QString firstIn(const QString& text, const QList<TableWord>& words)
{
    for (const TableWord& w : words) {
        if (w.english.pattern().isEmpty() ? text.contains(w.text) : w.english.match(text).hasMatch())
            return w.text;
    }
    return QString();
}

// A field of the record followed by the words of a duplicate: the words as the text has them.
QString duplicateOfField(const QString& text, const QStringList& values)
{
    static const QRegularExpression named(
        QStringLiteral("(?:(?:该|此|这个|本)\\s*(?:%1)|(?:%2))%3")
            .arg(QString::fromUtf8(kOtherFields), QString::fromUtf8(kIdentifyingFields),
                 QString::fromUtf8(kDuplicateWords)));
    QRegularExpressionMatch m = named.match(text);
    if (m.hasMatch())
        return m.captured();
    QStringList alternatives;
    for (const QString& value : values) {
        if (value.trimmed().size() >= 2)
            alternatives << QRegularExpression::escape(value.trimmed());
    }
    if (alternatives.isEmpty())
        return QString();
    const QRegularExpression byValue(QStringLiteral("(?:%1)%2").arg(alternatives.join(QLatin1Char('|')),
                                                                      QString::fromUtf8(kDuplicateWords)));
    m = byValue.match(text);
    return m.hasMatch() ? m.captured() : QString();
}

} // namespace

AnswerWordsReading readAnswerWords(const QString& text, const QStringList& values)
{
    static const QList<TableWord> denied = tableOf(kDenied), success = tableOf(kSuccess), refusal = tableOf(kRefusal),
                                  kept = tableOf(kKept);
    if (QString w = firstIn(text, denied); !w.isEmpty())
        return {Says::Refusal, w};
    if (QString w = duplicateOfField(text, values); !w.isEmpty())
        return {Says::Refusal, w};
    if (QString w = firstIn(text, success); !w.isEmpty())
        return {Says::Success, w};
    if (QString w = firstIn(text, refusal); !w.isEmpty())
        return {Says::Refusal, w};
    if (QString w = firstIn(text, kept); !w.isEmpty())
        return {Says::Success, w};
    return {};
}

} // namespace ffill
