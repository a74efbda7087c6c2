#include "support/ProgramWide.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/Waits.h"

namespace ffill::test {

namespace {

std::vector<std::function<void()>>& removals()
{
    static std::vector<std::function<void()>> list;
    return list;
}

class RemovalEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (removals().empty())
            return;
        while (!removals().empty()) {
            const std::function<void()> remove = std::move(removals().back());
            removals().pop_back();
            remove();
        }
        WaitSeconds(0.2);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new RemovalEnvironment);

} // namespace

void removeAfterLastTest(std::function<void()> remove)
{
    removals().push_back(std::move(remove));
}

} // namespace ffill::test
