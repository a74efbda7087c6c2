// Memory freed between blocks that live on goes back to the system when the program asks: the
// resident size falls by most of what was freed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QFile>

#include "common/FreedMemory.h"

using namespace ffill;

namespace {

// The resident size of this process, in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

TEST(FreedMemory, FreedBlocksBetweenLiveOnesGoBackToTheSystem)
{
    // Blocks below the size that the C library maps on their own, every other one freed: the
    // freed blocks lie between live ones and cannot shrink the heap. (Blocks of this size come
    // from the heap's end even when earlier work left small holes.)
    constexpr int kBlocks = 480;
    constexpr std::size_t kBlockBytes = 64 * 1024;
    std::vector<char*> freed;
    std::vector<char*> kept;
    long sum = 0;
    for (int i = 0; i < kBlocks; ++i) {
        for (std::vector<char*>* blocks : {&freed, &kept}) {
            blocks->push_back(static_cast<char*>(std::malloc(kBlockBytes)));
            ASSERT_NE(blocks->back(), nullptr);
            std::memset(blocks->back(), (i & 0x7f) + 1, kBlockBytes);
            sum += blocks->back()[kBlockBytes / 2];
        }
    }
    EXPECT_GT(sum, 0);
    for (char* block : freed)
        std::free(block);
    const long freedKiB = long(kBlocks * kBlockBytes / 1024);

    const long before = residentKiB();
    returnFreedMemory();
    const long after = residentKiB();
    for (char* block : kept)
        std::free(block);

    ASSERT_GT(before, 0);
    EXPECT_GT(before - after, freedKiB / 2) << "resident " << before << " KiB before, " << after << " KiB after";
}
