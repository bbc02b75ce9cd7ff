// SPDX-License-Identifier: GPL-3.0-or-later
// 「だれが れんしゅうする？」: a big button for each learner (name, and くみ
// and ばん where given), 「ゲスト」 for practice that records nothing, and,
// behind a grown-up's question, a list to add, rename and remove learners.
// A removal asks first and can be taken back with 「もとに もどす」 until the
// page closes; then it is final, with the learner's answers.
//
// Names are shown as the plain text they are: no markup is read in them
// and an & is no shortcut.
#pragma once

#include "recorder.h"

#include <QDialog>
#include <QWidget>

#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace pv {

class LearnerPage : public QWidget
{
    Q_OBJECT

public:
    /// `recorder` may be one that cannot record: the page says so and
    /// offers only 「ゲスト」 (and a fresh file, for a damaged one).
    explicit LearnerPage(progress::Recorder &recorder, QWidget *parent = nullptr);
    ~LearnerPage() override;

    /// A learner's button text: name, then くみ and ばん; & doubled.
    static QString buttonText(const progress::Learner &learner);
    /// What a reader hears for the learner.
    static QString spokenName(const progress::Learner &learner);

    const std::vector<progress::Learner> &learners() const { return m_learners; }
    QPushButton *guestButton() const { return m_guest; }
    /// The button of the i-th learner of learners().
    QPushButton *learnerButton(int i) const;
    bool managing() const { return m_manage != nullptr && m_manageVisible; }

    /// Shows the learners again from the database.
    void refresh();

    // What the grown-up's list does, callable from tests.
    std::optional<qint64> addLearner(const progress::Learner &learner);
    bool renameLearner(const progress::Learner &learner);
    /// Removes (hides) a learner; `ask` asks first.
    bool removeLearner(qint64 id, bool ask = true);
    /// Brings back the learner removed last; false when none.
    bool undoRemove();
    int undoable() const { return int(m_removed.size()); }

Q_SIGNALS:
    /// A learner chose themselves; nothing for 「ゲスト」.
    void chosen(std::optional<pv::progress::Learner> learner);
    /// 「きろくを みる」, past the grown-up's question.
    void recordsRequested();

public Q_SLOTS:
    /// Opens the grown-up's list after the grown-up's question (`ask` off:
    /// at once).
    void openManage(bool ask = true);

protected:
    /// Enter presses the button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildManage();
    void editLearner(std::optional<progress::Learner> learner);
    void updateManage();

    progress::Recorder &m_recorder;
    std::vector<progress::Learner> m_learners;
    std::vector<qint64> m_removed; // latest last
    QLabel *m_notice = nullptr;
    QPushButton *m_fresh = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    std::vector<QPushButton *> m_buttons;
    QPushButton *m_guest = nullptr;
    QPushButton *m_grownUp = nullptr;
    QWidget *m_manage = nullptr;
    bool m_manageVisible = false;
    QListWidget *m_list = nullptr;
    QPushButton *m_undo = nullptr;
};

/// The dialog that adds or renames a learner.
class LearnerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LearnerDialog(const progress::Learner &learner, QWidget *parent = nullptr);
    progress::Learner learner() const;
    /// Whether the name is one a learner may have; the OK button follows it.
    bool acceptable() const;

private:
    progress::Learner m_learner;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_class = nullptr;
    QSpinBox *m_seat = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace pv
