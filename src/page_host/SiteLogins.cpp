#include "page_host/SiteLogins.h"

#include "main_window/FFill.h"

namespace ffill {

// No customised site has its page steps yet: each of these leaves the page as it is.

void SiteLogins::loginAtOpen(int)
{
}

void SiteLogins::lockLinksAtOpen()
{
}

void SiteLogins::presetsAtAddressPick()
{
}

} // namespace ffill
