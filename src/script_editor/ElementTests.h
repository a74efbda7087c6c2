#pragma once
// The test of each element kind, run by the frame of ElementTestFrame.h once it has set
// ActiveList, read the entry and decided the browser mode. Each applies its action to the page
// (embedded: in embeddedDocument(w, test) or as its own rules say; external: through
// runInExternalWindows) and answers how the test ends.
//
// Each lives in its own file: TextFieldTest.cpp, RadioTest.cpp, CheckBoxTest.cpp,
// SelectTest.cpp, SubmitTest.cpp, FileFieldTest.cpp.
#include "script_editor/ElementTestFrame.h"

namespace ffill {

class FFill;

// List1: writes the text of TTest into the text field.
TestEnd runTextFieldTest(FFill& w, const ElementTestContext& test);
// List2: checks the member of the radio group whose value is the text of CmbList.
TestEnd runRadioTest(FFill& w, const ElementTestContext& test);
// List3: clicks the check box and records its state in CheckTestResult.
TestEnd runCheckBoxTest(FFill& w, const ElementTestContext& test);
// List4: chooses the option whose text is the text of CmbList.
TestEnd runSelectTest(FFill& w, const ElementTestContext& test);
// List5: presses the submit element and waits for the page.
TestEnd runSubmitTest(FFill& w, const ElementTestContext& test);
// List6: clicks the file field.
TestEnd runFileFieldTest(FFill& w, const ElementTestContext& test);

// CmdFile ("指定上传文件..."): picks a local file as the test value of a file field
// (FileChoiceCommand.cpp). wireFileChoiceCommand connects the button to it.
void CmdFile_Click(FFill& w);
void wireFileChoiceCommand(FFill& w);

} // namespace ffill
