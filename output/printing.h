// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the platform's print dialog. The printing module
// (parvolen-print, Qt Print Support) is loaded the first time something is
// printed, so a start does not load the printing libraries.
#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrintDialog;
class QWidget;

namespace pv {

struct PrintRequest
{
    QWidget *parent = nullptr;
    QString dialogTitle;
    QString documentName;
    /// Dots per inch of the pages painted; 0 keeps the printer's own.
    int resolution = 0;
    /// Paints the document; false when it could not.
    std::function<bool(QPagedPaintDevice &)> paint;
    /// Runs the dialog in place of exec() (true to print), for a caller that
    /// must answer it itself, such as a test.
    std::function<bool(QPrintDialog &)> runDialog;
};

enum class PrintOutcome { Printed, Cancelled, Failed, Unavailable };

/// Asks for a printer and prints the request on it. Unavailable, with the
/// reason in `error`, when the printing module cannot be loaded.
PrintOutcome printDocument(const PrintRequest &request, QString *error = nullptr);

/// The module's one function.
using PrintThroughDialog = PrintOutcome (*)(const PrintRequest &);
inline constexpr char PrintModuleName[] = "parvolen-print";
inline constexpr char PrintThroughDialogSymbol[] = "parvolen_print_through_dialog";

} // namespace pv
