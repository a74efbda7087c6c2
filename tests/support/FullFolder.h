#pragma once
// A folder on a small file system of its own (a tmpfs of 64 KB mounted in a temporary folder)
// that a test fills to the last block, so that every further block a writer needs is refused
// as on a full disk. Mounting needs root, as the tests run; without it `mounted()` is false and
// the test skips. `at` mounts it over an existing folder instead (its contents hidden until the
// folder is unmounted).
#include <QString>
#include <QTemporaryDir>

namespace ffill::test {

class FullFolder {
public:
    explicit FullFolder(const QString& at = QString());
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const;
    // Takes every free block (the files written before stay as they are).
    void fill();
    // The names in the folder other than the filler.
    QStringList names() const;

private:
    QTemporaryDir temp_;
    QString path_;
    bool mounted_ = false;
};

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// The permission bits of a file; -1 when it does not exist.
int fileMode(const QString& path);

} // namespace ffill::test
