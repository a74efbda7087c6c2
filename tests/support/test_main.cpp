// Common main() of every test program: one QApplication for the whole run, and a private
// home so that settings, desktop and data folders of the tests never touch the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include "page_host/EngineSwitches.h"
#include "support/PrivateHome.h"

int main(int argc, char** argv)
{
    static QTemporaryDir home;
    ffill::test::enterPrivateHome(home.path());
    // A file dialog that a test does not answer is cancelled, never shown (it would wait for
    // ever on the virtual screen).
    const QString fileAnswers = home.filePath(QStringLiteral("file_answers.txt"));
    QFile(fileAnswers).open(QIODevice::WriteOnly);
    qputenv("FFILL_FILE_ANSWERS", fileAnswers.toUtf8());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ffill::setEmbeddedEngineSwitches();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
