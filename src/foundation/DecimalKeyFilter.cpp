#include "foundation/DecimalKeyFilter.h"

namespace tervix {

int DecimalKeyFilter(const QString& text, int& keyCode)
{
    if (keyCode >= '0' && keyCode <= '9')
        return keyCode;
    if (keyCode == 8)
        return keyCode;
    if (keyCode == ',' || keyCode == '.')
        keyCode = text.contains(u',') ? 0 : ',';
    else
        keyCode = 0;
    return keyCode;
}

} // namespace tervix
