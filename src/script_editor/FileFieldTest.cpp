// The file-field test: clicks the file field.
// Placeholder until the test of this kind is built: it touches no page and ends normally, so
// the frame still enables CmdConfirm.
#include "script_editor/ElementTests.h"

namespace ffill {

TestEnd runFileFieldTest(FFill&, const ElementTestContext&)
{
    return TestEnd::Completed;
}

} // namespace ffill
