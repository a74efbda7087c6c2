#pragma once
// The windows that a page of the external browser opened itself (its pop-ups: a window a
// script opens to post into, a submission into a new window), found by the browser's own
// record of which window opened which, so that those a submit click made can be closed and
// none pile up over a run.
#include <QString>
#include <QStringList>

namespace ffill {

class DevToolsConnection;

// The targets of the page windows that the page of target `opener` opened and that are open.
QStringList popupsOf(DevToolsConnection& connection, const QString& opener);
// Closes the windows of these targets (a target that has gone already is passed over).
void closePopups(DevToolsConnection& connection, const QStringList& targets);

} // namespace ffill
