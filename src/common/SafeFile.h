#pragma once
// The one way the program writes a file: every write, the flush to the disk and the close are
// checked, and a file that could not be written whole leaves the older file as it was.
//
// A file replaced whole is written into a new file beside it, synced, and then renamed over
// the target, so that the target is at every moment either the older file or the new one. An
// append that fails is cut back to the older length. Files are created owner-only (0600
// unless another mode is given): they hold rows, settings and passwords.
#include <sys/types.h>

#include <functional>

#include <QByteArray>
#include <QString>

namespace ffill {

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOwnerOnlyProgram = 0700;

// The permission bits a file gets when it replaces one that is there.
enum class Permissions {
    KeepExisting,  // the bits of the file replaced; a new file gets the mode given
    Exactly,       // the mode given (the program's helper programs)
};

// A whole file written piece by piece (a download): open(), write() as often as needed, then
// commit(); a file not committed is discarded and the target is left untouched.
class SafeFile {
public:
    explicit SafeFile(const QString& path, mode_t mode = kOwnerOnly,
                      Permissions permissions = Permissions::KeepExisting);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool open();
    // False when not all of it was written; every later write and the commit fail too.
    bool write(const QByteArray& bytes);
    // Syncs the new file, closes it and puts it in the target's place. False (the target
    // unchanged) when anything before failed or fails now.
    bool commit();
    void discard();

    QString path() const { return path_; }
    // Why the file could not be written (the system's words), empty while nothing failed.
    QString errorText() const { return error_; }

private:
    bool fail();

    QString path_;
    QString temporary_;
    mode_t mode_;
    Permissions permissions_;
    int fd_ = -1;
    QString error_;
};

// Replaces the file at `path` with `bytes`. `error` (optional) gets the reason of a failure.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     mode_t mode = kOwnerOnly);
// Appends `bytes` and syncs them to the disk; a new file is created with `mode`.
bool appendFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                      mode_t mode = kOwnerOnly);
// Copies `source` whole over `target`.
bool copyFileSafely(const QString& source, const QString& target, QString* error = nullptr,
                    mode_t mode = kOwnerOnly, Permissions permissions = Permissions::KeepExisting);

// A new empty file beside `path`, under the writer's name for its new files ("<name>.new-XXXXXX",
// so that a run killed before the rename leaves it to the next start's clean-up), open for
// writing with `mode`, or with the bits of the file at `path` when `permissions` keeps them.
// Answers its descriptor and puts its path in `name`; -1 (errno set) when none could be made.
int openNewFileBeside(const QString& path, mode_t mode, Permissions permissions, QString* name);

// Whether `fileName` (without its folder) is the name of a new file of this writer; and the
// name of the file it was to replace.
bool isSafeFileTemporary(const QString& fileName);
QString replacedFileName(const QString& temporaryName);
// Whether `fileName` is a new file of this writer for a file that `isOwnFile` accepts by its
// name: a name of the writer's pattern alone may be a file of the user's ("plan.new-design").
bool isTemporaryOf(const QString& fileName, const std::function<bool(const QString& name)>& isOwnFile);
// Removes from `folder` the files a killed program left behind: regular files of the program's
// user whose names `isLeftover` accepts; nothing else. Answers how many went.
int removeStaleTemporaries(const QString& folder, const std::function<bool(const QString& fileName)>& isLeftover);
// The file a write of `path` replaces: the file a link points to (the link stays), else `path`.
QString fileReplacedBy(const QString& path);

// Moves a file the program cannot read out of the way, keeping it beside its place as
// "<name>.unreadable-<date>-<time>". Answers the new path, empty when it could not be moved.
QString moveAsideUnreadable(const QString& path);

// Writes all of `bytes` to an open descriptor, going on after interruptions and short writes.
// False (errno set) when the system took less.
bool writeAllTo(int fd, const QByteArray& bytes);
// Syncs a folder, so that a file created or renamed in it is on the disk under its name.
void syncFolderOf(const QString& path);

} // namespace ffill
