#pragma once
// The files the program itself writes in its two folders, by name: the start-up clean-up
// takes a half-written new file of the safe writer only when it was to replace one of these,
// so that a file of the user's that merely has a name of that pattern stays.
#include <QString>

namespace ffill {

// The data folder (the installation's): the stations' defaults "VolParams<code>.ini", site 7's
// configuration copies "Custom7<code>.ini" and the update package "Korvenfield.rar".
bool isDataFolderFile(const QString& fileName);

// The user's own folder: "SubmittedRows.txt", the runnable copies of the helpers
// ("Keyfeeder.exe", "Keypush.exe", "LSDownloader.exe") and the download request "DLInfo.txt".
bool isUserFolderFile(const QString& fileName);

} // namespace ffill
