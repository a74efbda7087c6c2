#include "support/FullFolder.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <sys/stat.h>

namespace ffill::test {

namespace {
const QString kFiller = QStringLiteral(".filler");
}

FullFolder::FullFolder(const QString& at) : path_(at.isEmpty() ? temp_.path() : at)
{
    QDir().mkpath(path_);
    mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
}

FullFolder::~FullFolder()
{
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

QString FullFolder::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

void FullFolder::fill()
{
    QFile filler(filePath(kFiller));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block too.
    while (filler.write("f", 1) == 1) {
    }
}

QStringList FullFolder::names() const
{
    QStringList result = QDir(path_).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    result.removeAll(kFiller);
    return result;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int fileMode(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace ffill::test
