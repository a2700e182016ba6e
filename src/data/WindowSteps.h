#pragma once

#include "platform/UiPrompt.h"
#include "report/ReportPresenter.h"

#include <QMutex>
#include <QWaitCondition>

#include <exception>
#include <functional>

namespace vz {

// The steps that work beside the window hands back to the window's thread: what only that thread
// may do (a preview shown, a box, a page drawn for the printer), each bounded by one document.
class WindowSteps {
public:
    // On the worker: runs `step` on the window's thread at the next turn of its wait and waits
    // for its end; rethrows what it threw.
    void run(const std::function<void()>& step);
    // On the window's thread, at each turn of the wait: runs the step waiting, if any; true when
    // one ran (the work may soon hand the next).
    bool serve();

private:
    QMutex m_mutex;
    QWaitCondition m_done;
    const std::function<void()>* m_step = nullptr;
    std::exception_ptr m_error;
    bool m_serving = false;
};

// A presenter whose reports reach `shown` on the window's thread, for a report laid out beside it.
class PresenterOnWindow final : public ReportPresenter {
public:
    PresenterOnWindow(ReportPresenter& shown, WindowSteps& window)
        : m_shown(shown), m_window(window)
    {
    }
    void present(const RenderedReport& report) override;
    void presentUntilClosed(const RenderedReport& report, std::function<void()> closed) override;
    void printDirect(const RenderedReport& report, int copies) override;
    bool presentsWhileBuilding() const override { return false; }

private:
    ReportPresenter& m_shown;
    WindowSteps& m_window;
};

// A prompt whose boxes `shown` shows on the window's thread, for work beside it that tells or asks.
class PromptOnWindow final : public UiPrompt {
public:
    PromptOnWindow(UiPrompt& shown, WindowSteps& window) : m_shown(shown), m_window(window) {}
    void message(PromptIcon icon, const QString& title, const QString& text) override;
    PromptAnswer ask(PromptIcon icon, const QString& title, const QString& text,
                     PromptAnswer defaultAnswer) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, PromptEcho echo) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;

private:
    UiPrompt& m_shown;
    WindowSteps& m_window;
};

} // namespace vz
