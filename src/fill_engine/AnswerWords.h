#pragma once
// What a site's words say of a record it was sent: success ("提交成功", "User added"), refusal
// ("该手机号已被注册", "already exists") or neither. One table of words in Chinese and English
// serves the page's alerts and the messages it shows. Plain logic.
//
// The words are read in this order, the first that fits deciding:
//   1. a success denied ("不成功", "未保存", "unsuccessful", "not saved") is a refusal;
//   2. a word that can only mean success ("成功", "感谢", "success", "thank") is a success, also
//      beside a reminder such as "请勿重复登记";
//   3. a word of refusal ("已存在", "重复", "失败", "already", "invalid", "error") is a refusal;
//   4. a word that says the record is kept ("已保存", "已登记", "saved", "added") is a success:
//      after the refusals, as "已登记，请勿重复提交" and "1 error prohibited this user from
//      being saved" refuse.
#include <QString>

namespace ffill {

struct AnswerWordsReading {
    enum class Says { Nothing, Success, Refusal };
    Says says = Says::Nothing;
    // The word that decided, as the table holds it.
    QString word;
};

AnswerWordsReading readAnswerWords(const QString& text);

} // namespace ffill
