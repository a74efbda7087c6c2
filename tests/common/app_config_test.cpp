// The companion configuration file and its built-in defaults.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "common/AppConfig.h"

using namespace ffill;

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { qunsetenv("FFILL_CONFIG"); }
    void useFile(const QByteArray& text)
    {
        const QString path = dir.filePath("other.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        qputenv("FFILL_CONFIG", path.toUtf8());
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(AppConfigTest, DefaultsWithoutAFile)
{
    qputenv("FFILL_CONFIG", dir.filePath("absent.ini").toUtf8());
    const QStringList presets = AppConfig::presetAddresses();
    ASSERT_EQ(presets.size(), 3);
    EXPECT_EQ(presets[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/demo/form.html").toString());
    EXPECT_TRUE(AppConfig::updateServer().isEmpty());
    EXPECT_TRUE(AppConfig::updateFileUrl("Fill.txt").isEmpty()) << "no update server: no address to fetch";
    EXPECT_TRUE(AppConfig::secondServerFileUrl("LSDownloader.rar").isEmpty());
    EXPECT_EQ(AppConfig::externalBrowser(), "/usr/bin/chromium");
    for (int site = 1; site <= 7; ++site)
        EXPECT_FALSE(AppConfig::siteAddress(site).isEmpty()) << site;
    EXPECT_EQ(AppConfig::siteAddress(7).count('*'), 1);
    EXPECT_TRUE(AppConfig::siteAddress(7).endsWith("/app/user/register.php"));
    EXPECT_TRUE(AppConfig::siteAddress(0).isEmpty());
    EXPECT_TRUE(AppConfig::siteAddress(8).isEmpty());

    // Without FFILL_CONFIG the file beside the program is the one read.
    qunsetenv("FFILL_CONFIG");
    EXPECT_EQ(AppConfig::filePath(), QDir(QCoreApplication::applicationDirPath()).filePath("ffill.ini"));
}

TEST_F(AppConfigTest, EntriesOfTheFileOverrideTheDefaults)
{
    const QString page = dir.filePath("page.html");
    QFile(page).open(QIODevice::WriteOnly);
    useFile(("; servers for the tests\r\n"
             "[addresses]\r\n"
             "preset1 = " + page + "\r\n"
             "preset2 = www.example.net\r\n"
             "preset3 =\r\n"
             "[sites]\n"
             "site6=http://portal.example/login.aspx\n"
             "site6query=\"a=1&b=%E4%B8%AD\"\n"
             "[UPDATE]\n"
             "server=http://127.0.0.1:8080/\n"
             "folder=/downs/\n"
             "second=http://127.0.0.1:8081/soft\n"
             "[browser]\n"
             "external=/opt/browser/run\n").toUtf8());

    EXPECT_EQ(AppConfig::presetAddresses(), (QStringList{QUrl::fromLocalFile(page).toString(), "www.example.net"}));
    EXPECT_EQ(AppConfig::siteAddress(6), "http://portal.example/login.aspx");
    EXPECT_EQ(AppConfig::site6QueryString(), "a=1&b=%E4%B8%AD");
    EXPECT_EQ(AppConfig::updateFileUrl("Fill.txt"), "http://127.0.0.1:8080/downs/Fill.txt");
    EXPECT_EQ(AppConfig::serverPageUrl("downs/Index.html"), "http://127.0.0.1:8080/downs/Index.html");
    EXPECT_EQ(AppConfig::secondServerFileUrl("LSDownloader.rar"), "http://127.0.0.1:8081/soft/LSDownloader.rar");
    EXPECT_EQ(AppConfig::externalBrowser(), "/opt/browser/run");
    // Entries the file leaves out keep their defaults.
    EXPECT_EQ(AppConfig::siteAddress(7).count('*'), 1);
}
