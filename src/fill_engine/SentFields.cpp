#include "fill_engine/SentFields.h"

#include "fill_engine/RequestFields.h"
#include "fill_engine/TextHeld.h"

namespace ffill {

namespace {

bool holdsAny(const QString& sent, const QStringList& postable)
{
    for (const QString& p : postable) {
        if (textHolds(sent, p))
            return true;
    }
    return false;
}

// The lines naming each field, the value written and the value sent.
QString fieldLines(const QList<FieldSentOtherwise>& fields)
{
    QStringList lines;
    for (const FieldSentOtherwise& f : fields) {
        const QString sent = f.sent.isEmpty() ? QStringLiteral("空值") : QStringLiteral("“%1”").arg(f.sent);
        lines << QStringLiteral("“%1”栏填写的是“%2”，网页发出的却是%3").arg(f.field, f.written, sent);
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

QList<FieldSentOtherwise> fieldsSentOtherwise(const PageRequest& request, const QList<FieldWritten>& written)
{
    QList<FieldSentOtherwise> out;
    const QHash<QString, QStringList> fields = namedFields(request);
    for (const FieldWritten& w : written) {
        const auto sent = fields.constFind(w.field);
        if (w.field.isEmpty() || sent == fields.constEnd() || sent->isEmpty())
            continue;
        bool held = false;
        for (const QString& value : *sent)
            held = held || holdsAny(value, w.postable);
        if (!held)
            out.append({w.field, w.value, sent->constFirst()});
    }
    return out;
}

QList<FieldSentOtherwise> FieldsNamed::newlyNamed(const QList<FieldSentOtherwise>& found)
{
    QList<FieldSentOtherwise> out;
    for (const FieldSentOtherwise& f : found) {
        if (!named_.contains(f.field)) {
            named_.insert(f.field);
            out.append(f);
        }
    }
    return out;
}

QString runStoppedOnFieldsSentMessage(int row, const QList<FieldSentOtherwise>& fields)
{
    return QStringLiteral("第%1行的记录已经发出，自动填写提交已中止！\r\n网页发出的值与程序填写的不同：\r\n%2\r\n"
                          "网页可能没有读取程序填写的以上栏目，网站收到的该记录可能不完整，请到网站上核实。\r\n"
                          "再按“录入”，将从下一条记录继续，本次录入不再因以上栏目中止。")
        .arg(row)
        .arg(fieldLines(fields));
}

QString fieldsSentOtherwiseMessage(int row, const QList<FieldSentOtherwise>& fields)
{
    return QStringLiteral("第%1行的记录已经发出，但网页发出的值与程序填写的不同：\r\n%2\r\n"
                          "网页可能没有读取程序填写的以上栏目，网站收到的该记录可能不完整，请到网站上核实。")
        .arg(row)
        .arg(fieldLines(fields));
}

} // namespace ffill
