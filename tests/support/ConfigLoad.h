#pragma once
// A script set up as a user keeps one: a configuration file written with these script rows and
// loaded through "载入设置" (the load's file dialog answered with it, its question whether to open
// the page, asked when the file selects an address, answered "否" since the page is open). The loaded script is kept by the initialisations
// that follow ("初始化表单", as the load's closing message asks, or a run's own).
#include <QString>
#include <QStringList>

namespace ffill::test {

class UiDriver;

// How the file keeps the current address. `Selected`, as "保存设置" writes it when the address box
// shows one of its items: the load picks it, and the pick switches "外置IE" off. `NoneSelected`,
// as it writes a typed address: the load keeps the page shown and the state of "外置IE".
enum class StoredAddress { Selected, NoneSelected };

// Whether the file was saved with "外置IE" ticked.
enum class SavedMode { AsNow, External };

// `rows`: script rows of ten TAB-joined cells.
void loadScriptByUser(UiDriver& ui, const QStringList& rows, StoredAddress address = StoredAddress::Selected,
                      SavedMode mode = SavedMode::AsNow);

} // namespace ffill::test
