// SPDX-License-Identifier: GPL-3.0-or-later
// 「プリントを作る」: the worksheet's choices and a save as PDF, for the clock
// the main window shows.
#pragma once

#include "worksheet.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace pv {

class TWClock;

class WorksheetDialog : public QDialog
{
    Q_OBJECT

public:
    /// `source` lends the faces its reading aids and must outlive the dialog.
    explicit WorksheetDialog(const TWClock &source, QWidget *parent = nullptr);

    /// Asks where to save, given a suggested name; an empty answer cancels.
    /// Qt's file dialog unless replaced (tests answer without a modal loop).
    using FileNameAsker = std::function<QString(QWidget *parent, const QString &suggested)>;
    void setFileNameAsker(FileNameAsker asker) { m_askFileName = std::move(asker); }
    /// Asks whether an existing file may be replaced; true to replace.
    /// Asked when ".pdf" was added to a chosen name after the file dialog's
    /// own check. A question box unless replaced.
    using OverwriteAsker = std::function<bool(QWidget *parent, const QString &fileName)>;
    void setOverwriteAsker(OverwriteAsker asker) { m_askOverwrite = std::move(asker); }

    /// The sheet the controls describe, with a new seed; nothing, with the
    /// reason in `error`, when the listed times do not read.
    std::optional<WorksheetSpec> spec(QString *error) const;

    /// Asks for a file name and writes the sheet there; the outcome shows
    /// in the dialog.
    void saveAs();

private:
    void updateEnabled();

    const TWClock &m_source;
    FileNameAsker m_askFileName;
    OverwriteAsker m_askOverwrite;
    QComboBox *m_level = nullptr;
    QLineEdit *m_times = nullptr;
    QComboBox *m_exercise = nullptr;
    QComboBox *m_crossing = nullptr;
    QComboBox *m_faces = nullptr;
    QSpinBox *m_pages = nullptr;
    QCheckBox *m_key = nullptr;
    QComboBox *m_words = nullptr;
    QComboBox *m_look = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace pv
