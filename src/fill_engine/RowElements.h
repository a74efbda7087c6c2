#pragma once
// The element a script row names, found one way for the run (录入, 提交) and for the element
// test (测试): the test reads the key type and key from its list entry as the confirmation writes
// them into the row, and both build the row's look-up here, so the element the test acts on is
// the element the run fills or presses, in both browsers. A row keyed by id or name finds the
// form controls of its kind alone and, where several fit its key, the one in the record's form
// (the anchors, FormAnchors.h), shown, enabled, first in document order (page_locator.js).
// Plain logic without a window.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace ffill {

// Whether a row's key type names its element by its id or name.
bool keyedByIdOrName(const QString& keyType);

// The form control of `kind` (Locator.h's kinds) of a row keyed by id or name: by id the element
// of that id, else the controls of that name; by name the controls of that name. An empty object
// for any other key type.
QJsonObject keyedControl(const QString& keyType, const QString& key, const QString& kind, const QJsonArray& anchors);

// The text field of a row keyed by id or name, in the order tried: in the embedded browser a row
// keyed "id" by its id (else name) alone, one keyed "name" as an INPUT of that id or name, else a
// TEXTAREA; in the external browser the INPUT, else the TEXTAREA, for either key. Empty for any
// other key type.
QList<QJsonObject> keyedTextField(const QString& keyType, const QString& key, const QJsonArray& anchors,
                                  bool external);

// The text field of a row keyed by a tag ordinal, in the order tried: a "textarea" row the
// TEXTAREA at its ordinal, any other the INPUT at it, else the TEXTAREA at it.
QList<QJsonObject> ordinalTextField(const QString& keyType, int ordinal);

// The radio buttons of a row's group: those whose id or name is the key (or that share it as their
// binding), in the record's form.
QJsonObject radioGroup(const QString& key, const QJsonArray& anchors);

} // namespace ffill
