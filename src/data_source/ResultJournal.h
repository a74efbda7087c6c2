#pragma once
// The results written into the data-source workbook since it was last saved, kept on disk in a
// journal beside it: one line per cell written, flushed to the disk before the write returns,
// at a cost that does not grow with the workbook (saving a workbook of 10,000 records takes
// seconds). Saving the workbook ends the journal; the next opening of the workbook applies a
// journal that it finds (the program or its office ended before the save), so that no written
// result is lost.
#include <QList>
#include <QString>

namespace ffill {

struct JournalEntry {
    int row = 0;
    int column = 0;
    QString text;
};

// The journal of the workbook at `workbookPath`: ".~results.<file name>#" in its folder.
QString resultJournalPath(const QString& workbookPath);

// Appends `entry` and flushes it to the disk. Before that, a journal that is empty or was cut
// off inside its header gets its header again, and a last line that was cut off is dropped.
// False (with `error`) when it cannot be written; the journal then ends where it ended before.
bool appendJournalEntry(const QString& workbookPath, const JournalEntry& entry, QString* error = nullptr);

// The entries of the workbook's journal, oldest first; none when there is no journal. A last
// line that was cut off is left out.
QList<JournalEntry> readJournal(const QString& workbookPath);

// Removes the journal (after the workbook was saved). True when none is left.
bool removeJournal(const QString& workbookPath);

} // namespace ffill
