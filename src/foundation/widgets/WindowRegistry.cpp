#include "foundation/widgets/WindowRegistry.h"

#include "foundation/AppContext.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>

namespace tervix {

namespace {

// A window of the program belongs to the main screen as a desktop program's windows belong to its
// main window: the window manager keeps it above the main screen (a plain top-level window goes
// under the main screen at the first click there), and the program's windows still stack freely
// among themselves. X11 window managers learn that bond (WM_TRANSIENT_FOR) only for dialogs, so a
// plain window becomes a dialog of the main screen that keeps a plain window's buttons.
Qt::WindowFlags ownedWindowFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
    if (type != Qt::Widget && type != Qt::Window)
        return flags | Qt::Window; // a dialog, a tool or a splash keeps its kind
    flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    // Buttons a window chose for itself stay; else those of a plain window, minimize included.
    constexpr Qt::WindowFlags Buttons =
        Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    if (!(flags & Buttons))
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

WindowRegistry::WindowRegistry(AppContext& context) : m_context(context) {}

void WindowRegistry::add(const QString& name, Factory factory)
{
    if (!m_factories.contains(name))
        m_names << name;
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::contains(const QString& name) const
{
    return m_factories.contains(name);
}

QWidget* WindowRegistry::find(const QString& name) const
{
    auto it = m_open.find(name);
    return it == m_open.end() ? nullptr : it.value().data();
}

QList<QWidget*> WindowRegistry::shownWindows() const
{
    QList<QWidget*> shown;
    for (const QString& name : m_names)
        if (QWidget* w = find(name); w && w->isVisible())
            shown << w;
    return shown;
}

QWidget* WindowRegistry::get(const QString& name)
{
    if (QWidget* w = find(name))
        return w;
    auto it = m_factories.find(name);
    if (it == m_factories.end())
        return nullptr;
    // Built as a window of its own and only then handed to the main screen: built inside the main
    // screen, a window that puts the focus in its first field would take it from the main screen's
    // field (running that field's exit) and lose it again on becoming a window.
    QWidget* w = it.value()(m_context, nullptr);
    if (!w)
        return nullptr;
    if (m_main)
        w->setParent(m_main, ownedWindowFlags(w->windowFlags()));
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    m_open.insert(name, w);
    return w;
}

QWidget* WindowRegistry::open(const QString& name)
{
    QWidget* w = get(name);
    if (!w)
        return nullptr;
    w->setWindowModality(Qt::NonModal);
    bringForward(w);
    w->activateWindow();
    return w;
}

void WindowRegistry::bringForward(QWidget* window)
{
    // A window chosen again while it lies minimized comes back as it was, not as a button on the
    // task bar the user has to find.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

void WindowRegistry::openModal(const QString& name, QWidget* caller)
{
    if (!caller)
        caller = QApplication::activeWindow();
    QWidget* w = get(name);
    if (!w)
        return;
    // A dialog belongs to the window it was opened from: it stays above that window, and the
    // window manager raises that window (not the main screen) with it and activates it again
    // when the dialog closes.
    if (caller && caller != w && !w->isAncestorOf(caller) && w->parentWidget() != caller)
        w->setParent(caller, w->windowFlags() | Qt::Window);
    QPointer<QWidget> back(caller);
    QPointer<QWidget> guard(w);
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->exec();
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (back && back->isVisible()) {
        back->raise();
        back->activateWindow();
    }
}

} // namespace tervix
