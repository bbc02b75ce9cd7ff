// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing.h"

#include "moduleloader.h"

namespace pv {

// Hands the request to a function looked up in the print module; when the lookup fails, `error`
// gets the reason and nothing is printed.
PrintOutcome printDocument(const PrintRequest &request, QString *error)
{
    QString why;
    const auto print = reinterpret_cast<PrintThroughDialog>(
        moduleFunction(QLatin1String(PrintModuleName), PrintThroughDialogSymbol, &why));
    if (!print) {
        if (error)
            *error = why;
        return PrintOutcome::Unavailable;
    }
    return print(request);
}

} // namespace pv
