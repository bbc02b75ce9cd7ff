#include "formparvolen.h"

#include "storedclock.h"
#include "twclock.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace pv {

namespace {
// Where the window first stands and its outer size, frame and caption
// included.
constexpr QPoint StoredPosition(10, 43);
constexpr QSize StoredOuterSize(557, 580);
// Smallest window that still leaves the clock a dial of about 100 pixels.
constexpr int MinimumWindowWidth = 160;
constexpr int MinimumWindowHeight = FormParvolen::ClockHeightAllowance + 120;
} // namespace

QFont FormParvolen::windowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                      QStringLiteral("TakaoPGothic")});
    font.setPointSize(9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

FormParvolen::FormParvolen(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Parvolen"));
    setToolTip(QStringLiteral("ダブルクリックで、設定フォーム表示"));
    setFont(windowFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, resolveColor(Color()));
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(MinimumWindowWidth, MinimumWindowHeight);
    setFocusPolicy(Qt::StrongFocus); // Enter opens the settings too
    // The hints stay readable while the settings dialog is the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    move(StoredPosition);
    resize(StoredOuterSize);

    m_clock = new TWClock(this);
    m_clock->setObjectName(QStringLiteral("WClock1"));
    applyStoredClockValues(*m_clock);
    connect(m_clock, &TWClock::doubleClicked, this, &FormParvolen::WClock1DblClick);

    createMenu();

    FormCreate();
}

// The stored size is the outer one. Before the first showing, once the
// platform window exists and knows its frame (where the platform can tell
// before mapping), the inside is made that much smaller, so that the clock's
// first resize already sees the stored outer height.
void FormParvolen::setVisible(bool visible)
{
    if (visible && !m_placed) {
        m_placed = true;
        create();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        resize(StoredOuterSize.shrunkBy(frame));
        move(StoredPosition);
    }
    QWidget::setVisible(visible);
}

// The context menu of the window and the clock (right button or the menu
// key). Its actions carry their shortcuts, which work on the window whether
// or not the menu is open.
void FormParvolen::createMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ContextMenu"));

    m_menu->addSeparator();
    // Ctrl+Q ends the program from any of its windows.
    QAction *quit
        = addMenuAction(QStringLiteral("ActionQuit"), QStringLiteral("終了(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

QAction *FormParvolen::addMenuAction(const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *action = m_menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    addAction(action);
    return action;
}

void FormParvolen::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
}

void FormParvolen::FormCreate()
{
    m_clock->move(m_clock->x(), 2);
    m_clock->move(10, m_clock->y());
}

// The clock follows the window's outer height, frame and caption included,
// but stays inside the window: its side never exceeds what the outer width
// leaves right of its left margin with the same margin on the right.
void FormParvolen::FormResize()
{
    if (!m_clock)
        return;
    const int byHeight = frameGeometry().height() - ClockHeightAllowance;
    const int byWidth = frameGeometry().width() - 2 * m_clock->x();
    m_clock->setHeight(std::min(byHeight, byWidth));
}

void FormParvolen::FormClick()
{
    showSettings();
}
void FormParvolen::FormDblClick()
{
    showSettings();
}
void FormParvolen::WClock1DblClick()
{
    showSettings();
}

void FormParvolen::showSettings()
{
    if (!m_settings)
        return;
    if (m_settings->isVisible())
        m_settings->raise();
    else
        m_settings->show();
    m_settings->activateWindow();
}

void FormParvolen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void FormParvolen::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void FormParvolen::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        FormClick();
}

void FormParvolen::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        FormDblClick();
}

// For the keyboard, Enter does what a click does.
void FormParvolen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FormClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closing the main window ends the program, settings dialog or not.
void FormParvolen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

} // namespace pv
