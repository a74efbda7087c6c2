// The submit-element test: presses the element and waits for the page.
// Placeholder until the test of this kind is built: it touches no page and ends normally, so
// the frame still enables CmdConfirm.
#include "script_editor/ElementTests.h"

namespace ffill {

TestEnd runSubmitTest(FFill&, const ElementTestContext&)
{
    return TestEnd::Completed;
}

} // namespace ffill
