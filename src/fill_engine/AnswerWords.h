#pragma once
// What a site's words say of a record it was sent: success ("提交成功", "User added"), refusal
// ("该手机号已被注册", "already exists") or neither. One table of words in Chinese and English
// serves the page's alerts, the texts it shows and the messages of its JSON answers. Plain
// logic.
//
// The words are read as sentences, in this order, the first that fits deciding:
//   1. a success denied ("不成功", "未保存", "unsuccessful", "not saved") is a refusal;
//   2. a field of the record followed by the words of a duplicate ("该手机号码已登记",
//      "用户名已存在", "13800000000已报名"; the field named by an identifying noun, by a noun
//      after "该"/"此", or by one of the record's values) is a refusal, unless the words go on
//      to say it succeeded ("已注册成功");
//   3. a word that can only mean success ("成功", "感谢", "success", "thank") is a success, also
//      beside a reminder such as "请勿重复登记";
//   4. a word of refusal is a refusal: a duplicate ("已存在", "重复", "already", "in use"), a
//      quota or a closing ("已满", "已截止", "未开放"), wrong input ("有误", "不符合",
//      "请输入正确的", "invalid"), a failure ("失败", "could not", "cannot", "unable");
//   5. a word that says the record is kept ("已保存", "已登记", "saved", "added", "inserted")
//      is a success: after the refusals, as "已登记，请勿重复提交" and "1 error prohibited this
//      user from being saved" refuse.
#include <QString>
#include <QStringList>

namespace ffill {

struct AnswerWordsReading {
    enum class Says { Nothing, Success, Refusal };
    Says says = Says::Nothing;
    // The word that decided, as the table holds it (for a duplicate, the words as the text
    // has them).
    QString word;
};

// `values`: the record's values, which may stand as the field that a duplicate names.
AnswerWordsReading readAnswerWords(const QString& text, const QStringList& values = {});

} // namespace ffill
