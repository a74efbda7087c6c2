// The select-list test: chooses the option whose text is the text of CmbList.
// Placeholder until the test of this kind is built: it touches no page and ends normally, so
// the frame still enables CmdConfirm.
#include "script_editor/ElementTests.h"

namespace ffill {

TestEnd runSelectTest(FFill&, const ElementTestContext&)
{
    return TestEnd::Completed;
}

} // namespace ffill
