#pragma once
// A script set up as a user keeps one: a configuration file written with these script rows and
// loaded through "载入设置" (the load's file dialog answered with it, its question whether to open
// the page answered "否" since the page is open). The loaded script is kept by the initialisations
// that follow ("初始化表单", as the load's closing message asks, or a run's own).
#include <QString>
#include <QStringList>

namespace ffill::test {

class UiDriver;

// `rows`: script rows of ten TAB-joined cells. The file keeps the current address and the state
// of "外置IE", so that the load leaves both as they are.
void loadScriptByUser(UiDriver& ui, const QStringList& rows);

} // namespace ffill::test
