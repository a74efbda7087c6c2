#pragma once
// The error the window-automation library raises to its caller: a pattern that does not
// compile, or a wait that failed.
#include <stdexcept>
#include <string>

namespace ffill {

class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const std::string& description) : std::runtime_error(description) {}
};

} // namespace ffill
