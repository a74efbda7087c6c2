#pragma once
// The Tag of a control: a free text the handlers use as a flag between them (whether the page
// is initialised, how far the records go, ...). Kept as the dynamic property "Tag", so every
// control and timer has one, empty until set.
#include <QObject>
#include <QString>
#include <QVariant>

namespace ffill {

inline QString tag(const QObject* control)
{
    return control ? control->property("Tag").toString() : QString();
}

inline void setTag(QObject* control, const QString& value)
{
    if (control)
        control->setProperty("Tag", value);
}

} // namespace ffill
