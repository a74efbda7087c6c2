// How long the per-user settings take to write: 300 writes of one key each (the seven keys the
// program uses in turn, values of a login's length), each on the disk when it returns, in a
// settings file of a private home in a temporary folder; then the same number of keys set as
// logins of three keys each, one write per login. Reports the total and the time per write.
//
//   build/bench/bench_settings [count]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "common/UserSettings.h"
#include "support/PrivateHome.h"

using namespace ffill;

int main(int argc, char** argv)
{
    QTemporaryDir home;
    test::enterPrivateHome(home.path());
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    const QString keys[] = {QStringLiteral("File"), QStringLiteral("FrameN"), QStringLiteral("User"),
                            QStringLiteral("PWD"), QStringLiteral("CusmUser"), QStringLiteral("CusmPwd"),
                            QStringLiteral("CusmComp")};

    QElapsedTimer clock;
    clock.start();
    int failed = 0;
    for (int i = 0; i < count; ++i)
        failed += !UserSettings::write(keys[i % 7], QStringLiteral("value-%1").arg(i));
    const qint64 singleMs = clock.elapsed();
    std::printf("%d writes of one key: %lld ms (%.2f ms a write), %d failed\n", count, singleMs,
                double(singleMs) / count, failed);

    clock.restart();
    failed = 0;
    const int logins = count / 3;
    for (int i = 0; i < logins; ++i) {
        failed += !UserSettings::write({{QStringLiteral("CusmUser"), QStringLiteral("user-%1").arg(i)},
                                        {QStringLiteral("CusmPwd"), QStringLiteral("pwd-%1").arg(i)},
                                        {QStringLiteral("CusmComp"), QStringLiteral("company-%1").arg(i)}});
    }
    const qint64 loginMs = clock.elapsed();
    std::printf("%d logins of three keys, one write each: %lld ms (%.2f ms a login), %d failed\n", logins, loginMs,
                double(loginMs) / qMax(1, logins), failed);
    std::printf("settings file: %s\n", qPrintable(UserSettings::filePath()));
    return 0;
}
