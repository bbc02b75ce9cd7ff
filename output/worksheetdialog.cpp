// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheetdialog.h"

#include "twclock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pv {

namespace {
// The level box's entry for a list of times typed in.
constexpr int ListedTimes = -1;
} // namespace

// Fills the form with the worksheet's choices, turns them into a WorksheetSpec and has the sheet
// written as a PDF. Each combo box entry carries its enum value or number as item data, which
// spec() casts back, so captions can change without touching the logic. saveAs() takes the spec
// first, then a file name, then calls writeWorksheet() and shows the outcome in the status label.
// Both prompts go through replaceable function members, so saveAs() itself opens no dialog.
// updateEnabled() only greys controls out; it does not change their values.
WorksheetDialog::WorksheetDialog(const TWClock &source, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
    , m_askFileName([](QWidget *owner, const QString &suggested) {
        // The default suffix goes on before the dialog asks about
        // replacing a file.
        QFileDialog dialog(owner, QStringLiteral("プリントを保存"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(suggested);
        // A cancelled dialog and an empty selection both come back as an empty string, which
        // saveAs() takes as a cancel.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    })
    , m_askOverwrite([](QWidget *owner, const QString &fileName) {
        return QMessageBox::question(
                   owner, QStringLiteral("プリントを保存"),
                   QStringLiteral("%1 はもうあります。置きかえますか？").arg(QDir::toNativeSeparators(fileName)))
            == QMessageBox::Yes;
    })
{
    setObjectName(QStringLiteral("WorksheetDialog"));
    setWindowTitle(QStringLiteral("プリントを作る"));

    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("Level"));
    for (const SheetLevelInfo &info : SheetLevels)
        m_level->addItem(QString::fromUtf16(info.caption), int(info.step));
    // ListedTimes shares the item data with the TimeStep values, so no step may have the value -1;
    // updateEnabled() and spec() would take it for the typed list.
    m_level->addItem(QStringLiteral("時刻を入れる"), ListedTimes);

    m_times = new QLineEdit(this);
    m_times->setObjectName(QStringLiteral("Times"));
    m_times->setPlaceholderText(QStringLiteral("3:00, 7:30, 10:45"));
    m_times->setToolTip(QStringLiteral("3:05、１０：３０ のように入れます。全角の数字と「：」も使えます。"));

    m_exercise = new QComboBox(this);
    m_exercise->setObjectName(QStringLiteral("Exercise"));
    m_exercise->addItem(QStringLiteral("時刻を読む（はりあり）"), int(SheetExercise::Read));
    m_exercise->addItem(QStringLiteral("はりをかく（はりなし）"), int(SheetExercise::Draw));
    m_exercise->addItem(QStringLiteral("時間（なんぷん たったか）"), int(SheetExercise::Elapsed));
    m_exercise->addItem(QStringLiteral("何分後（おわりのはりをかく）"), int(SheetExercise::After));

    // For the time exercises: whether the hour is passed on the way.
    m_crossing = new QComboBox(this);
    m_crossing->setObjectName(QStringLiteral("Crossing"));
    m_crossing->addItem(QStringLiteral("どちらも"), int(HourCrossing::Any));
    m_crossing->addItem(QStringLiteral("時をまたがない（3時10分→3時40分）"), int(HourCrossing::Within));
    m_crossing->addItem(QStringLiteral("時をまたぐ（8時50分→9時20分）"), int(HourCrossing::Across));

    m_faces = new QComboBox(this);
    m_faces->setObjectName(QStringLiteral("Faces"));
    // The data is the number of faces, not of questions: a time exercise uses two faces an item,
    // so 6 gives three items a page and 12 gives six.
    m_faces->addItem(QStringLiteral("6こ（2×3）"), 6);
    m_faces->addItem(QStringLiteral("12こ（3×4）"), 12);

    m_pages = new QSpinBox(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    // Ten pages of 12 faces make 120, which stays under MaxSheetFaces (240).
    m_pages->setRange(1, 10);

    m_words = new QComboBox(this);
    m_words->setObjectName(QStringLiteral("Words"));
    m_words->addItem(QStringLiteral("問題の時刻にあわせる"), int(SheetWords::ForLevel));
    m_words->addItem(QStringLiteral("ひらがな（3じ40ぷん）"), int(SheetWords::Kana));
    m_words->addItem(QStringLiteral("漢字（3時40分）"), int(SheetWords::Kanji));
    m_words->setToolTip(
        QStringLiteral("「問題の時刻にあわせる」では、ちょうど・30分ごと・5分ごとはひらがな、ほかは漢字で書きます。"));

    m_look = new QComboBox(this);
    m_look->setObjectName(QStringLiteral("Look"));
    m_look->addItem(QStringLiteral("印刷向け（白黒コピーでも見やすい）"), int(SheetLook::Print));
    m_look->addItem(QStringLiteral("画面の時計と同じ色"), int(SheetLook::Window));

    m_key = new QCheckBox(QStringLiteral("こたえのページをつける"), this);
    m_key->setObjectName(QStringLiteral("AnswerKey"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("問題の時刻"), m_level);
    form->addRow(QStringLiteral("時刻（H:MM）"), m_times);
    form->addRow(QStringLiteral("練習"), m_exercise);
    form->addRow(QStringLiteral("時間の練習で"), m_crossing);
    form->addRow(QStringLiteral("1ページの時計"), m_faces);
    form->addRow(QStringLiteral("ページ数"), m_pages);
    form->addRow(QStringLiteral("時刻の書き方"), m_words);
    form->addRow(QStringLiteral("色"), m_look);
    form->addRow(QString(), m_key);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("PDFに保存…"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SaveButton"));
    QPushButton *close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    // Save is tied to saveAs() and not to accept(), so the dialog stays open afterwards and the
    // status label can show the result or the reason for a failure.
    connect(buttons, &QDialogButtonBox::accepted, this, &WorksheetDialog::saveAs);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    // Connected only after the boxes are filled: adding the first item already changes the current
    // index, and would call updateEnabled() before the widgets it uses exist. The call below then
    // sets the starting state.
    connect(m_level, &QComboBox::currentIndexChanged, this, &WorksheetDialog::updateEnabled);
    connect(m_exercise, &QComboBox::currentIndexChanged, this, &WorksheetDialog::updateEnabled);
    updateEnabled();
}

// Listed times fix the number of faces themselves, so the page count applies only to random
// sheets, and the hour crossing only to the time exercises. A typed list together with a time
// exercise can still be chosen here; spec() turns that pair down.
void WorksheetDialog::updateEnabled()
{
    const bool listed = m_level->currentData().toInt() == ListedTimes;
    m_times->setEnabled(listed);
    m_pages->setEnabled(!listed);
    m_crossing->setEnabled(isIntervalExercise(SheetExercise(m_exercise->currentData().toInt())));
}

// Reads the widgets anew on each call and keeps nothing between calls. Values of disabled controls
// are read as well; the exercise or the listed times decide whether they count.
std::optional<WorksheetSpec> WorksheetDialog::spec(QString *error) const
{
    WorksheetSpec spec;
    const int level = m_level->currentData().toInt();
    if (level == ListedTimes) {
        QString why;
        QString bad;
        const auto times = parseSheetTimes(m_times->text(), &why, &bad);
        if (!times) {
            if (error) {
                // A wrong entry is quoted in front of the format hint; when the parser names none,
                // the hint stands alone. `error` may be null, and the result is then just nothing.
                const QString how = QStringLiteral("時刻は 3:05, 10:30 のように、1〜12時と2けたの分で入れてください。");
                *error = bad.isEmpty() ? how : QStringLiteral("「%1」は時刻として読めません。%2").arg(bad, how);
            }
            return std::nullopt;
        }
        // The level keeps its default here, since a sheet with listed times does not use it.
        spec.times = *times;
    } else {
        spec.level = TimeStep(level);
    }
    spec.exercise = SheetExercise(m_exercise->currentData().toInt());
    spec.crossing = HourCrossing(m_crossing->currentData().toInt());
    // Intervals are drawn from the level's own starts and amounts, so a list of single times gives
    // nothing to build them from.
    if (isIntervalExercise(spec.exercise) && !spec.times.isEmpty()) {
        if (error)
            *error = QStringLiteral("時間の練習は、「問題の時刻」を ちょうど〜1分ごと から選んで作ります。");
        return std::nullopt;
    }
    spec.facesPerPage = m_faces->currentData().toInt();
    spec.pages = m_pages->value();
    spec.answerKey = m_key->isChecked();
    spec.words = SheetWords(m_words->currentData().toInt());
    spec.look = SheetLook(m_look->currentData().toInt());
    // Taken from the clock on each call, so the same choices can give different random times.
    // saveAs() therefore calls spec() once and passes that one result on.
    spec.seed = seedFromClock();
    return spec;
}

void WorksheetDialog::saveAs()
{
    QString error;
    const auto sheet = spec(&error);
    // Unreadable choices end here, before the user is asked for a file name.
    if (!sheet) {
        m_status->setText(error);
        return;
    }
    QString fileName = m_askFileName(this, QDir::home().filePath(QStringLiteral("とけいプリント.pdf")));
    // A cancel leaves the status label as it was.
    if (fileName.isEmpty())
        return;
    // Compared without regard to case, so "sheet.PDF" is kept, while "sheet" becomes "sheet.pdf"
    // and "sheet.txt" becomes "sheet.txt.pdf".
    if (QFileInfo(fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        fileName += QLatin1String(".pdf");
        // The lengthened name is not the one the file dialog checked, so an existing file of that
        // name needs its own question. A name that already ended in .pdf is not asked about again.
        if (QFileInfo::exists(fileName) && !m_askOverwrite(this, fileName))
            return;
    }
    // The snapshot is taken after the prompts, at the moment of writing. On failure `error`, empty
    // until now, holds the reason shown below.
    if (writeWorksheet(*sheet, m_source.snapshot(), fileName, &error))
        m_status->setText(QStringLiteral("保存しました: %1").arg(QDir::toNativeSeparators(fileName)));
    else
        m_status->setText(QStringLiteral("保存できませんでした: %1").arg(error));
}

} // namespace pv
