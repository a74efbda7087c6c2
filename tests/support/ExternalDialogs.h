#pragma once
// The user at the external browser's window: the page's dialogs (alert, confirm, prompt) show
// there, in the browser, and the user answers each with OK as it appears.
namespace ffill {
class ExternalBrowser;
}

namespace ffill::test {

// From now on the user answers every dialog of the pages of `browser` (the browser the
// program started, running) with OK.
void answerPageDialogsWithOk(ExternalBrowser& browser);

} // namespace ffill::test
