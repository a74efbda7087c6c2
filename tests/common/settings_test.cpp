// The per-user settings store: location, group, private mode, immediate sync, bad files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/UserSettings.h"

using namespace ffill;

namespace {

int fileMode(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace

TEST(UserSettings, WritesArePrivateSyncedAndReadBack)
{
    const QString path = UserSettings::filePath();
    EXPECT_TRUE(path.endsWith("/Korvenfield/Korvenfield.ini")) << path.toStdString();
    EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << path.toStdString();
    QFile::remove(path);

    EXPECT_EQ(UserSettings::read("PWD", "246813"), "246813");
    const QString values[] = {"", "secret", QStringLiteral("中文,带逗号;与=号"), "C:\\path\\file.txt", " padded "};
    for (const QString& value : values) {
        UserSettings::write("PWD", value);
        EXPECT_EQ(fileMode(path), 0600) << "a file that holds passwords stays private";
        EXPECT_EQ(UserSettings::read("PWD", "default"), value);
    }

    // Another process reads the file itself: the value is there at once, under [Default].
    UserSettings::write("File", "/tmp/photo.jpg");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    EXPECT_TRUE(text.contains("[Default]"));
    EXPECT_TRUE(text.contains("File=/tmp/photo.jpg"));
}

// A login's keys go into the file together: the file is put in its place once, holding all of
// them.
TEST(UserSettings, KeysSetTogetherAreOneWriteOfTheFile)
{
    const QString path = UserSettings::filePath();
    ASSERT_TRUE(UserSettings::write("FrameN", "1"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                  IN_MOVED_TO),
              0);

    ASSERT_TRUE(UserSettings::write({{"CusmUser", "user"}, {"CusmPwd", "secret"}, {"CusmComp", "company"}}));
    int placed = 0;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len && QFile::decodeName(event->name) == QFileInfo(path).fileName())
                ++placed;
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(UserSettings::read("CusmUser"), "user");
    EXPECT_EQ(UserSettings::read("CusmPwd"), "secret");
    EXPECT_EQ(UserSettings::read("CusmComp"), "company");
    EXPECT_EQ(UserSettings::read("FrameN"), "1");
}

TEST(UserSettings, AnUnwritableFileNeitherCrashesNorPretends)
{
    QStringList failures;
    UserSettings::setWriteFailureHandler([&](const QString& path) { failures << path; });
    const QString path = UserSettings::filePath();
    const QString folder = QFileInfo(path).absolutePath();
    const QString aside = folder + ".aside";
    QDir().mkpath(folder);
    ASSERT_TRUE(QDir().rename(folder, aside));

    // A plain file where the settings folder belongs, then a folder where the file belongs.
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(UserSettings::write("Broken", "x"));
    EXPECT_EQ(UserSettings::read("Broken", "default"), "default");
    EXPECT_EQ(UserSettings::read("User", "318640"), "318640");
    QFile::remove(folder);
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(UserSettings::write("Broken", "x"));
    EXPECT_EQ(failures, QStringList({path, path}));

    UserSettings::setWriteFailureHandler(nullptr);
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().rename(aside, folder));
    EXPECT_TRUE(UserSettings::write("Broken", "x"));
}

// A settings file that is a link (kept with the user's other dotfiles, say) is written through
// it: the link stays a link, the file it points to holds the new values, and no new file is
// left in either folder.
TEST(UserSettings, ALinkedFileIsWrittenThroughTheLink)
{
    const QString path = UserSettings::filePath();
    const QString kept = QFileInfo(path).absolutePath() + ".kept/Korvenfield.ini";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).absolutePath()));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Default]\nUser=before\nFrameN=2\n");
    }
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(kept, path));

    ASSERT_TRUE(UserSettings::write({{"User", "after"}, {"CusmPwd", "secret"}}));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), kept);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("User=after")) << text.toStdString();
    EXPECT_TRUE(text.contains("CusmPwd=secret")) << text.toStdString();
    EXPECT_TRUE(text.contains("FrameN=2")) << text.toStdString();
    EXPECT_EQ(UserSettings::read("User"), "after");
    for (const QString& folder : {QFileInfo(path).absolutePath(), QFileInfo(kept).absolutePath()})
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1) << folder.toStdString();

    // What a write killed half-way leaves goes from the folder the write was made in.
    const QString left = kept + ".new-Ab12Cd";
    ASSERT_TRUE(QFile(left).open(QIODevice::WriteOnly));
    EXPECT_EQ(UserSettings::removeStaleTemporaries(), 1);
    EXPECT_FALSE(QFileInfo::exists(left));

    QFile::remove(path);
    QDir(QFileInfo(kept).absolutePath()).removeRecursively();
}
