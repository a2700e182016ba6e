#include "platform/UiPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace vz {

namespace {

// How often the awaited work is asked how far it has come.
constexpr int kPollMs = 40;
// The pause between two looks at work whose wait holds the windows' timers.
constexpr int kTimersWaitPauseMs = 15;

// Keeps the window manager's close of a window back while a wait runs, and passes it on once the
// wait is over, as the keys and clicks are: the window's work is still running under the wait, and
// a window closed under it would be gone when the work comes back to it.
class ClosesKeptBack final : public QObject {
public:
    ClosesKeptBack() { QCoreApplication::instance()->installEventFilter(this); }
    ~ClosesKeptBack() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // Posted: the work's caller goes on with its window first.
        for (const QPointer<QWidget>& window : std::as_const(m_kept)) {
            if (window)
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
    }
    ClosesKeptBack(const ClosesKeptBack&) = delete;
    ClosesKeptBack& operator=(const ClosesKeptBack&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window manager's close reaches the window's widget from its platform window as a
        // spontaneous close, which the widget must accept for the window to close.
        if (event->type() != QEvent::Close || !event->spontaneous())
            return QObject::eventFilter(watched, event);
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window)
            return QObject::eventFilter(watched, event);
        // The wait's own box closes with the wait.
        if (window->objectName() != QLatin1String("WaitBox") && !m_kept.contains(window))
            m_kept.append(window);
        event->ignore();
        return true;
    }

private:
    QList<QPointer<QWidget>> m_kept;
};

} // namespace

// User input stays queued: the awaited work comes first, then what the user asked meanwhile, in
// its order.
void UiPrompt::runWaitLoop(const std::function<std::optional<PromptProgress>()>& waiting,
                           const std::function<void(const PromptProgress&)>& shown)
{
    std::optional<PromptProgress> state = waiting();
    if (!state)
        return;
    const ClosesKeptBack closes;
    if (shown)
        shown(*state);
    if (state->timersWait) {
        // No event loop of timers here: the windows repaint between the questions, and their
        // timers fire once the work is done.
        while (state) {
            QCoreApplication::processEvents(
                QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers, kPollMs);
            if (!state->askAgainAtOnce)
                QThread::msleep(kTimersWaitPauseMs);
            state = waiting();
            if (state && shown)
                shown(*state);
        }
        return;
    }
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    const auto nextPoll = [&] {
        poll.setInterval(state->askAgainAtOnce ? 0 : kPollMs);
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        state = waiting();
        if (!state) {
            loop.quit();
            return;
        }
        if (shown)
            shown(*state);
        nextPoll();
    });
    nextPoll();
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void UiPrompt::waitWhile(const QString&,
                         const std::function<std::optional<PromptProgress>()>& waiting)
{
    runWaitLoop(waiting, {});
}

void QtUiPrompt::waitWhile(const QString& title,
                           const std::function<std::optional<PromptProgress>()>& waiting)
{
    QDialog box(QApplication::activeWindow(),
                Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    box.setObjectName(QStringLiteral("WaitBox"));
    box.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QLabel;
    text->setWordWrap(true);
    auto* bar = new QProgressBar;
    layout->addWidget(text);
    layout->addWidget(bar);
    box.setMinimumWidth(titleBarWidth(title));
    QElapsedTimer waited;
    waited.start();
    runWaitLoop(waiting, [&](const PromptProgress& state) {
        text->setText(state.text);
        bar->setVisible(state.total > 0);
        if (state.total > 0) {
            // The bar counts in thousandths: its range is an int.
            bar->setRange(0, 1000);
            bar->setValue(int(qBound(qint64(0), state.done * 1000 / state.total, qint64(1000))));
        }
        if (!box.isVisible() && waited.elapsed() >= kWaitBoxAfterMs)
            box.show();
    });
}

} // namespace vz
