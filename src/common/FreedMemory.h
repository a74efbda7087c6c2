#pragma once
// Gives the memory that the program has freed back to the system. The C library keeps freed
// memory for reuse; after large blocks of a passing size (a window paint, a page's answer) are
// freed between smaller ones that live on, the freed memory stays with the process and a long
// run of page loads grows by a few hundred kilobytes a record without holding any more data.
// A look over the whole heap costs a few milliseconds, so a run does it every so many records
// instead of after each.
namespace ffill {

// Freed memory returned to the system (nothing where the C library keeps no such memory).
void returnFreedMemory();

// An auto-submit run returns freed memory after this many records.
constexpr int kRecordsBetweenMemoryReturns = 25;

} // namespace ffill
