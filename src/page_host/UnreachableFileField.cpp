#include "page_host/UnreachableFileField.h"

#include "common/MessageService.h"

namespace ffill {

void reportUnreachableFileField()
{
    Messages::show(kUnreachableFileFieldMessage, MsgIcon::Exclamation);
}

} // namespace ffill
