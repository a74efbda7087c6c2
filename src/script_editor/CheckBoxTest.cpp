// The check-box test: clicks the box and records its state in CheckTestResult.
// Placeholder until the test of this kind is built: it touches no page and ends normally, so
// the frame still enables CmdConfirm.
#include "script_editor/ElementTests.h"

namespace ffill {

TestEnd runCheckBoxTest(FFill&, const ElementTestContext&)
{
    return TestEnd::Completed;
}

} // namespace ffill
