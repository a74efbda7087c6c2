#pragma once
// Fixtures that live as long as the test program: made on first use and removed after the last
// test (before the application goes), so that a slow start - a browser view, a window with its
// browser - is paid once per program.
#include <functional>

namespace ffill::test {

// Runs `remove` after the last test of the program; removals run in the reverse order of
// their registration, then the events they leave are let run for a moment.
void removeAfterLastTest(std::function<void()> remove);

// The one T of this program: `make()` (which returns a new T) makes it on first use.
template <class T, class Make>
T& programWide(Make make)
{
    static T* instance = nullptr;
    if (!instance) {
        instance = make();
        removeAfterLastTest([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

} // namespace ffill::test
