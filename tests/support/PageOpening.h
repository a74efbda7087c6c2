#pragma once
// The user's ways of opening a page in the window: the address typed over the one the box
// shows, then "打开网页" for the embedded browser, or, for the external browser, "外置IE" ticked
// (its warning answered OK) and Enter pressed in the box. Each fails the test when the page
// does not show.
#include <QString>

namespace ffill::test {

class UiDriver;

// Selects the address box's text and types `address` over it.
void typeAddress(UiDriver& ui, const QString& address);

// Opens `address` in the embedded browser with "打开网页".
void openPageByUser(UiDriver& ui, const QString& address);

// Opens `address` in the external browser. A browser the program runs is ended first, so that
// no window of an earlier page of the same server (of the same address prefix) stands in for
// the new one.
void openExternallyByUser(UiDriver& ui, const QString& address);

} // namespace ffill::test
