// SPDX-License-Identifier: GPL-3.0-or-later
#include "learnerpage.h"

#include "grownupgate.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pv {

using namespace progress;

namespace {

// Shows the recorder's learners as a grid of buttons and emits the choice, and lets a list behind
// the gate change them through the recorder's store. refresh() is the centre: it reads the
// learners again, rebuilds the buttons, sets the notice and refills the list, and the methods that
// change learners end with it. The ids removed while the page is open are kept in order, so that
// undo can take back the latest and the destructor can purge the rest. The dialog at the end edits
// a copy of a learner and leaves the storing to the page.
constexpr int TextPixels = 28;
constexpr int TitlePixels = 40;
constexpr int Columns = 4;

QFont sized(int pixels)
{
    QFont f;
    f.setPixelSize(pixels);
    return f;
}

QPushButton *bigButton(QWidget *parent, const QString &text, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The text comes with & doubled for the button's shortcut rule; a screen reader should get the
    // single &. refresh() replaces this name with spokenName() for the learners' buttons.
    b->setAccessibleName(QString(text).replace(QLatin1String("&&"), QLatin1String("&")));
    b->setFont(sized(TextPixels));
    b->setMinimumSize(220, 96);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QPushButton *smallButton(QWidget *parent, const QString &text, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(text);
    b->setMinimumHeight(48);
    return b;
}

// An empty class or a seat of 0 counts as not given and is left out. Class "1" with seat 5 gives
// "1くみ 5ばん", seat 0 gives "1くみ", and neither gives an empty string, which callers test to drop the
// separator.
QString placeText(const Learner &l)
{
    QStringList parts;
    if (!l.className.isEmpty())
        parts << QStringLiteral("%1くみ").arg(l.className);
    if (l.seat > 0)
        parts << QStringLiteral("%1ばん").arg(l.seat);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// A QPushButton takes a single & as a shortcut mark, so "A&B" becomes "A&&B" to show as A&B. The
// place is doubled too, since the class name is free text. The place goes on a second line, and
// without one there is no line break.
QString LearnerPage::buttonText(const Learner &l)
{
    QString text = l.name;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    const QString place = placeText(l).replace(QLatin1Char('&'), QLatin1String("&&"));
    return place.isEmpty() ? text : text + QLatin1Char('\n') + place;
}

// Here the & stays single and a space stands in for the line break, because this text is spoken
// and not drawn on a button.
QString LearnerPage::spokenName(const Learner &l)
{
    const QString place = placeText(l);
    return place.isEmpty() ? l.name : l.name + QLatin1Char(' ') + place;
}

LearnerPage::LearnerPage(Recorder &recorder, QWidget *parent)
    : QWidget(parent)
    , m_recorder(recorder)
{
    setObjectName(QStringLiteral("LearnerPage"));
    setWindowTitle(QStringLiteral("だれが れんしゅうする？"));
    setAccessibleName(windowTitle());
    setFont(sized(TextPixels));
    // A size of its own, which the learners and the grown-up's list it
    // shows do not change.
    setMinimumSize(760, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    auto *title = new QLabel(QStringLiteral("だれが れんしゅうする？"), this);
    title->setObjectName(QStringLiteral("LearnerTitle"));
    title->setFont(sized(TitlePixels));
    title->setAlignment(Qt::AlignCenter);
    title->setAccessibleName(title->text());
    layout->addWidget(title);

    // What a grown-up needs to know about the records, in calm words.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("LearnerNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setFont(sized(18));
    m_notice->setStyleSheet(QStringLiteral("background: #fff6d5; color: #333; padding: 8px;"));
    m_notice->hide();
    layout->addWidget(m_notice);
    m_fresh = smallButton(this, QStringLiteral("あたらしい きろくで はじめる（いまの ファイルは のこします）"),
                          QStringLiteral("FreshButton"));
    m_fresh->hide();
    // The gate comes before anything is touched. refresh() runs whatever startFresh() returned, so
    // the notice and this button show the state the local store is in afterwards.
    connect(m_fresh, &QPushButton::clicked, this, [this] {
        if (!GrownUpGate::ask(this))
            return;
        m_recorder.local().startFresh();
        refresh();
    });
    layout->addWidget(m_fresh);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_grid = new QWidget(scroll);
    m_gridLayout = new QGridLayout(m_grid);
    scroll->setWidget(m_grid);
    layout->addWidget(scroll, 1);

    auto *bottom = new QHBoxLayout;
    m_guest = bigButton(this, QStringLiteral("ゲスト"), QStringLiteral("GuestButton"));
    m_guest->setAccessibleDescription(QStringLiteral("きろくを のこさずに れんしゅうする"));
    connect(m_guest, &QPushButton::clicked, this, [this] { Q_EMIT chosen(std::nullopt); });
    bottom->addWidget(m_guest);
    m_grownUp = smallButton(this, QStringLiteral("おとなの かた"), QStringLiteral("GrownUpButton"));
    m_grownUp->setAccessibleDescription(QStringLiteral("がくしゅうしゃの ついか・へんこう・きろく"));
    connect(m_grownUp, &QPushButton::clicked, this, [this] { openManage(true); });
    bottom->addWidget(m_grownUp, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // This has to stay last: refresh() uses the notice, the fresh button, the grid and the guest
    // button made above. The grown-up's list does not exist yet, which updateManage() allows for.
    refresh();
}

// The recorder is held by reference and used here, so it must outlive the page. With no store at
// this moment nothing is purged.
LearnerPage::~LearnerPage()
{
    // Removals are final once the page closes.
    if (!m_removed.empty()) {
        if (Store *store = m_recorder.store())
            store->purgeRemoved();
    }
}

// An index out of range gives null. The pointer holds until the next refresh(), which deletes the
// buttons and makes new ones.
QPushButton *LearnerPage::learnerButton(int i) const
{
    return i >= 0 && i < int(m_buttons.size()) ? m_buttons[std::size_t(i)] : nullptr;
}

// Rebuilds what the page shows from the recorder, keeping no button from before. It also moves the
// focus, so a caller that wants it elsewhere must set it afterwards.
void LearnerPage::refresh()
{
    m_learners = m_recorder.learners();
    for (QPushButton *b : m_buttons)
        delete b;
    m_buttons.clear();
    for (std::size_t i = 0; i < m_learners.size(); ++i) {
        // The click handler below captures this copy, so it does not depend on m_learners, which
        // the next refresh() replaces.
        const Learner l = m_learners[i];
        QPushButton *b = bigButton(m_grid, buttonText(l), QStringLiteral("LearnerButton%1").arg(i));
        b->setAccessibleName(spokenName(l));
        connect(b, &QPushButton::clicked, this, [this, l] { Q_EMIT chosen(l); });
        // Fills rows from the left: with four columns, learner 5 (the sixth) lands in row 5 / 4 =
        // 1, column 5 % 4 = 1.
        m_gridLayout->addWidget(b, int(i) / Columns, int(i) % Columns);
        m_buttons.push_back(b);
    }
    // Keyboard order: the learners as they stand, then ゲスト.
    QWidget *previous = nullptr;
    for (QPushButton *b : m_buttons) {
        if (previous)
            QWidget::setTabOrder(previous, b);
        previous = b;
    }
    if (previous)
        QWidget::setTabOrder(previous, m_guest);

    const QString message = m_recorder.message();
    const bool damaged
        = m_recorder.local().status() == Store::Status::Damaged || m_recorder.local().status() == Store::Status::Newer;
    // An empty message means nothing to tell. A message while recording still works means the
    // server is out of reach, and a fixed text says that answers wait here. Otherwise nothing is
    // recorded, and the message itself is added to say why.
    m_notice->setText(message.isEmpty() ? QString()
                          : m_recorder.canRecord()
                          ? QStringLiteral("がっこうの サーバーに つながりません。こたえは この コンピューターに "
                                           "のこり、つながったときに おくります。")
                          : QStringLiteral("きろくの ファイルが つかえないので、いまは きろくを のこしません。"
                                           "れんしゅうは できます。\n")
                              + message);
    m_notice->setAccessibleName(m_notice->text());
    m_notice->setVisible(!message.isEmpty());
    // A fresh file is offered just for a local store that is Damaged or Newer, and not when the
    // recorder has a server.
    m_fresh->setVisible(damaged && !m_recorder.server());
    updateManage();
    // The old buttons are gone, perhaps with the focus, so it is given to the first learner, or to
    // ゲスト when there are none.
    if (!m_buttons.empty())
        m_buttons.front()->setFocus();
    else
        m_guest->setFocus();
}

// A QPushButton outside a dialog does not take Enter itself, so the key comes up to the page,
// which clicks the focused button. Both the main Return key and the keypad's Enter count; other
// keys, or a focus that is not on a button, go to QWidget.
void LearnerPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && isAncestorOf(button)) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- the grown-up's list

void LearnerPage::openManage(bool ask)
{
    // A failed or cancelled question leaves the page as it was, with the list not even built.
    if (ask && !GrownUpGate::ask(this))
        return;
    if (!m_manage)
        buildManage();
    // A flag of its own, since isVisible() is also false while the page itself is not on screen.
    m_manageVisible = true;
    m_manage->show();
    // refresh() skips the list until it is built, so the first opening has to fill it here.
    updateManage();
    m_list->setFocus();
}

// Called once, on the first opening; closing merely hides the widget. It makes the widgets and
// connections but fills in no learners.
void LearnerPage::buildManage()
{
    m_manage = new QWidget(this);
    m_manage->setObjectName(QStringLiteral("ManageLearners"));
    m_manage->setFont(sized(18));
    auto *layout = new QHBoxLayout(m_manage);
    m_list = new QListWidget(m_manage);
    m_list->setObjectName(QStringLiteral("LearnerList"));
    m_list->setAccessibleName(QStringLiteral("がくしゅうしゃ"));
    layout->addWidget(m_list, 1);
    auto *buttons = new QVBoxLayout;
    auto *add = smallButton(m_manage, QStringLiteral("ふやす"), QStringLiteral("AddLearner"));
    auto *rename = smallButton(m_manage, QStringLiteral("なまえを かえる"), QStringLiteral("RenameLearner"));
    auto *remove = smallButton(m_manage, QStringLiteral("けす"), QStringLiteral("RemoveLearner"));
    m_undo = smallButton(m_manage, QStringLiteral("もとに もどす"), QStringLiteral("UndoRemove"));
    auto *records = smallButton(m_manage, QStringLiteral("きろくを みる"), QStringLiteral("ShowRecords"));
    auto *close = smallButton(m_manage, QStringLiteral("とじる"), QStringLiteral("CloseManage"));
    for (QPushButton *b : {add, rename, remove, m_undo, records, close})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    // A row is an index into m_learners, which holds because updateManage() adds the items in that
    // order. Sorting the list or adding a heading row would make the buttons act on the wrong
    // learner. No selection is row -1 and gives nothing, so the click does nothing.
    const auto current = [this]() -> std::optional<Learner> {
        const int row = m_list->currentRow();
        if (row < 0 || row >= int(m_learners.size()))
            return std::nullopt;
        return m_learners[std::size_t(row)];
    };
    connect(add, &QPushButton::clicked, this, [this] { editLearner(std::nullopt); });
    connect(rename, &QPushButton::clicked, this, [this, current] {
        if (const auto l = current())
            editLearner(l);
    });
    connect(remove, &QPushButton::clicked, this, [this, current] {
        if (const auto l = current())
            removeLearner(l->id, true);
    });
    connect(m_undo, &QPushButton::clicked, this, [this] { undoRemove(); });
    connect(records, &QPushButton::clicked, this, [this] { Q_EMIT recordsRequested(); });
    // Hiding keeps m_removed, so a removal can still be undone when the list is opened again. The
    // focus moves out because the button that had it is being hidden.
    connect(close, &QPushButton::clicked, this, [this] {
        m_manageVisible = false;
        m_manage->hide();
        m_grownUp->setFocus();
    });
    // Goes in just above the bottom row: the layout holds title, notice, fresh button, scroll area
    // and bottom row, so count() - 1 is 4, the bottom row's place. The cast relies on the
    // constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(this->layout())->insertWidget(this->layout()->count() - 1, m_manage);
}

void LearnerPage::updateManage()
{
    if (!m_manage)
        return;
    // Read before clear(), which drops the selection.
    const int row = m_list->currentRow();
    m_list->clear();
    for (const Learner &l : m_learners) {
        const QString place = placeText(l);
        m_list->addItem(place.isEmpty() ? l.name : QStringLiteral("%1（%2）").arg(l.name, place));
    }
    // Keeps the selected place where it can. With row 2 of three removed, min(2, 1) selects the
    // new last row; an empty list gives -1, which is no selection.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    m_undo->setEnabled(!m_removed.empty());
    m_manage->setEnabled(m_recorder.store() != nullptr);
}

// Without a learner the dialog starts from a blank one and the result is added; with one, the
// dialog's copy keeps the id, which tells the store whom to update.
void LearnerPage::editLearner(std::optional<Learner> learner)
{
    LearnerDialog dialog(learner.value_or(Learner{}), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (learner)
        renameLearner(dialog.learner());
    else
        addLearner(dialog.learner());
}

// Gives nothing when there is no store or the store refuses. The page is read again in either
// case, so it shows what the database holds and not what was asked for.
std::optional<qint64> LearnerPage::addLearner(const Learner &learner)
{
    Store *store = m_recorder.store();
    const std::optional<qint64> id = store ? store->addLearner(learner) : std::nullopt;
    refresh();
    return id;
}

bool LearnerPage::renameLearner(const Learner &learner)
{
    Store *store = m_recorder.store();
    const bool done = store && store->updateLearner(learner);
    refresh();
    return done;
}

bool LearnerPage::removeLearner(qint64 id, bool ask)
{
    Store *store = m_recorder.store();
    // The learner must be one the page shows: an unknown id is turned down before the store is
    // asked, and the name is needed for the question.
    const auto it = std::find_if(m_learners.begin(), m_learners.end(), [&](const Learner &l) { return l.id == id; });
    if (!store || it == m_learners.end())
        return false;
    if (ask) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("けす"),
                        QStringLiteral("「%1」を けしますか？ きろくも きえます。\nこの がめんを とじるまでは "
                                       "「もとに もどす」で もどせます。")
                            .arg(it->name),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("ConfirmRemove"));
        // The name is typed by users, so markup in it must not be read. The default button is No,
        // so a stray Enter removes nobody.
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("けす"));
        box.button(QMessageBox::No)->setText(QStringLiteral("やめる"));
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return false;
    }
    // The learner is only marked as removed here; deleting waits for the destructor. The id is
    // noted after the store has agreed, so undo offers no removal that did not happen.
    if (!store->setRemoved(id, true))
        return false;
    m_removed.push_back(id);
    refresh();
    return true;
}

// Works from the end of the list: after removing 3 and then 7, the first call brings back 7 and
// the next one 3. Once the list is empty, closing the page purges nothing.
bool LearnerPage::undoRemove()
{
    Store *store = m_recorder.store();
    if (!store || m_removed.empty())
        return false;
    const qint64 id = m_removed.back();
    m_removed.pop_back();
    const bool done = store->setRemoved(id, false);
    refresh();
    return done;
}

// ---- adding and renaming

LearnerDialog::LearnerDialog(const Learner &learner, QWidget *parent)
    : QDialog(parent)
    , m_learner(learner)
{
    setObjectName(QStringLiteral("LearnerDialog"));
    // An id of 0 stands for a learner not yet stored.
    setWindowTitle(learner.id ? QStringLiteral("なまえを かえる") : QStringLiteral("がくしゅうしゃを ふやす"));
    auto *layout = new QGridLayout(this);
    // Puts a label and its field in grid row r, and gives the field the label's text as its
    // accessible name.
    const auto row = [&](int r, const QString &label, QWidget *field) {
        auto *l = new QLabel(label, this);
        l->setBuddy(field);
        field->setAccessibleName(label);
        layout->addWidget(l, r, 0);
        layout->addWidget(field, r, 1);
    };
    m_name = new QLineEdit(learner.name, this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    // Forty characters, some of which may take two units each.
    m_name->setMaxLength(2 * MaxNameLength);
    row(0, QStringLiteral("なまえ（40もじまで）"), m_name);
    m_class = new QLineEdit(learner.className, this);
    m_class->setObjectName(QStringLiteral("ClassEdit"));
    m_class->setMaxLength(MaxNameLength);
    row(1, QStringLiteral("くみ"), m_class);
    m_seat = new QSpinBox(this);
    m_seat->setObjectName(QStringLiteral("SeatEdit"));
    // The range is set before the value because a spin box starts with 0 to 99 and would cut seat
    // 120 down to 99. The lowest value, 0, shows as なし, matching placeText(), which leaves it out.
    m_seat->setRange(0, 999);
    m_seat->setSpecialValueText(QStringLiteral("なし"));
    m_seat->setValue(learner.seat);
    row(2, QStringLiteral("ばん"), m_seat);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("きめる"));
    m_ok->setAccessibleName(m_ok->text());
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("やめる"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("やめる"));
    // The name is checked again on accepting, and one that fails keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (acceptable())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(acceptable()); });
    layout->addWidget(buttons, 3, 0, 1, 2);
    // textChanged has not fired for the name given at the start, so the button's first state is
    // set by hand.
    m_ok->setEnabled(acceptable());
}

// Starts from the learner passed in, so the id and whatever else the dialog does not show come
// back unchanged. The class is trimmed, so that one of spaces becomes empty and counts as not
// given; the name is returned as typed.
Learner LearnerDialog::learner() const
{
    Learner l = m_learner;
    l.name = m_name->text();
    l.className = m_class->text().trimmed();
    l.seat = m_seat->value();
    return l;
}

bool LearnerDialog::acceptable() const
{
    return isValidName(m_name->text());
}

} // namespace pv
