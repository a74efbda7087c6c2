#pragma once
// Locators: how a call names an element. A locator is a JSON object resolved again by the
// page-access library on every call (see page_locator.js):
//   byId("user")                 the element with that id, else the first element (document
//                                order) whose name is that text
//   byName("sex", 1)             getElementsByName("sex")[1]
//   byTag("INPUT", 2)            getElementsByTagName("INPUT")[2]  ("*" = every element)
//   byKey("INPUT", "sex")        the INPUT elements whose id or name is "sex": none fails,
//                                one is the element, several are a group (a key of digits
//                                is a name, never a position)
//   member(byKey(...), 1)        the second member of a group
//   ofKind(byId("user"), "text", near)
//                                only the form controls of a script row's kind, and one of
//                                them where several fit: in the record's form (the form that
//                                holds the most of the `near` anchors), shown, enabled, first
//                                in document order; by key, radio buttons and check boxes of
//                                one key are a group
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace ffill::Locator {

inline QJsonObject byId(const QString& id)
{
    return {{QStringLiteral("by"), QStringLiteral("id")}, {QStringLiteral("key"), id}};
}

inline QJsonObject byName(const QString& name, int index = 0)
{
    return {{QStringLiteral("by"), QStringLiteral("name")}, {QStringLiteral("key"), name},
            {QStringLiteral("index"), index}};
}

inline QJsonObject byTag(const QString& tag, int index)
{
    return {{QStringLiteral("by"), QStringLiteral("tag")}, {QStringLiteral("tag"), tag},
            {QStringLiteral("index"), index}};
}

inline QJsonObject byKey(const QString& tag, const QString& key)
{
    return {{QStringLiteral("by"), QStringLiteral("key")}, {QStringLiteral("tag"), tag},
            {QStringLiteral("key"), key}};
}

inline QJsonObject member(QJsonObject locator, int index)
{
    locator.insert(QStringLiteral("member"), index);
    return locator;
}

// The kinds of ofKind: the form controls of the script rows of each kind.
inline const QString kTextKind = QStringLiteral("text");
inline const QString kSelectKind = QStringLiteral("select");
inline const QString kRadioKind = QStringLiteral("radio");
inline const QString kCheckKind = QStringLiteral("check");
inline const QString kFileKind = QStringLiteral("file");
inline const QString kSubmitKind = QStringLiteral("submit");

inline QJsonObject ofKind(QJsonObject locator, const QString& kind, const QJsonArray& near = {})
{
    locator.insert(QStringLiteral("kind"), kind);
    if (!near.isEmpty())
        locator.insert(QStringLiteral("near"), near);
    return locator;
}

} // namespace ffill::Locator
