/*
 * Drives a progress display from the engine's calls and turns Escape into a stopped build.
 * started() installs the object as an event filter on the whole application and finished() takes
 * it off. In between, advanced() lets pending events run, the filter swallows input and notes
 * Escape in m_stopped, and advanced() then throws ReportCancelled. A build therefore stops only at
 * a progress call, and finished() has to follow started() or input stays blocked.
 */
#include "forms/ReportBuildProgress.h"

#include "data/ProgressDisplay.h"
#include "report/ReportError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace vz::forms {

namespace {

bool isInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    case QEvent::Close:
        return event.spontaneous(); // the window manager's close button
    default:
        return false;
    }
}

QString pageText(int page)
{
    return QStringLiteral("Report: page %1. Esc stops").arg(page);
}

} // namespace

ReportBuildProgress::ReportBuildProgress(ProgressDisplay& display) : m_display(display) {}

void ReportBuildProgress::started(int rows)
{
    m_counted = rows > 0;
    m_stopped = false;
    // Without a count the bar stands still and its words say the page being laid out.
    m_display.setMaximum(m_counted ? rows : 1);
    m_display.setValue(0);
    m_display.setText(m_counted ? QStringLiteral("Report: rows %v of %m. Esc stops") : pageText(1));
    m_display.setVisible(true);
    // A second started() with no finished() between resets the count and the stop but does not
    // install the filter again.
    if (!m_building)
        QCoreApplication::instance()->installEventFilter(this);
    m_building = true;
}

void ReportBuildProgress::advanced(int done)
{
    if (m_counted)
        m_display.setValue(done);
    // The value is set first so that a repaint during this call shows it; the stop is checked
    // after, since Escape is noted while the events run.
    showEvents();
    if (m_stopped)
        throw ReportCancelled();
}

void ReportBuildProgress::pageLaidOut(const RenderedReport& report)
{
    // With 3 pages laid out the text names page 4, the one now in work.
    if (!m_counted)
        m_display.setText(pageText(report.pageCount() + 1));
}

void ReportBuildProgress::finished()
{
    if (m_building)
        QCoreApplication::instance()->removeEventFilter(this);
    m_building = false;
    m_display.setVisible(false);
    m_display.setText(QString());
}

void ReportBuildProgress::showEvents()
{
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

bool ReportBuildProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_building || !isInput(*event))
        return QObject::eventFilter(watched, event);
    // Escape reaches the filter as a shortcut's first look at the key, then as the key itself.
    const bool escape =
        ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ||
        (event->type() == QEvent::Shortcut &&
         static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape));
    // Only noted here, since an exception must not leave a Qt event handler. A later key does not
    // clear it.
    m_stopped = m_stopped || escape;
    return true;
}

} // namespace vz::forms
