#pragma once
// Where the elements that the scan keyed by an id or name lie in the page: noted at the form
// initialisation, so that a fill at a later load finds a key the page draws anew at every load
// (an id "el-id-2201-14" whose middle part changes) at its place (see drawnKeys in the
// page-access library).
namespace ffill {

class FFill;

// Asks the listed document where the element of every id and name entry of the six lists lies
// and keeps the answers in KeyPlaces, by key; the places of keys the page no longer shows stay.
void noteKeyPlaces(FFill& w);

} // namespace ffill
