// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: the platform's print dialog and printer.
#include "printing.h"

#include <QPrintDialog>
#include <QPrinter>

// Lets the dialog, or the request's own runDialog, set up a printer, and hands it to the paint
// callback only once accepted.
extern "C" Q_DECL_EXPORT pv::PrintOutcome parvolen_print_through_dialog(const pv::PrintRequest &request)
{
    using pv::PrintOutcome;
    QPrinter printer(request.resolution > 0 ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    printer.setDocName(request.documentName);
    QPrintDialog dialog(&printer, request.parent);
    dialog.setWindowTitle(request.dialogTitle);
    const bool accepted = request.runDialog ? request.runDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return PrintOutcome::Cancelled;
    // Set after the dialog, so a positive request resolution overrides whatever was chosen there.
    if (request.resolution > 0)
        printer.setResolution(request.resolution);
    // A request without a paint callback counts as Failed.
    return request.paint && request.paint(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}
