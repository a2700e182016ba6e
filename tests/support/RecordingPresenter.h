#pragma once

#include "report/ReportPresenter.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

namespace vz::test {

// Keeps every report that would have been shown, and every one printed directly with its copies.
class RecordingPresenter final : public ReportPresenter {
public:
    struct PrintJob {
        RenderedReport report;
        int copies = 1;
    };

    void present(const RenderedReport& report) override
    {
        shown.push_back(report);
        pagesWhenShown.push_back(report.pageCount());
        ++m_presented;
        if (onShown)
            onShown();
    }
    // The report stays open until the test closes it with closeLast().
    void presentUntilClosed(const RenderedReport& report, std::function<void()> closed) override
    {
        present(report);
        whenClosed.push_back(std::move(closed));
    }
    // Closes the newest report still open that asked to hear of it, as its window would.
    void closeLast()
    {
        if (whenClosed.empty())
            return;
        std::function<void()> closed = std::move(whenClosed.back());
        whenClosed.pop_back();
        if (closed)
            closed();
    }
    void printDirect(const RenderedReport& report, int copies) override
    {
        printed.push_back({report, copies});
    }
    const RenderedReport& last() const { return shown.back(); }
    ReportProgress* buildProgress() override { return progress; }
    bool presentsWhileBuilding() const override { return !wholeReportsOnly; }
    void grew(bool complete) override { grown << complete; }
    void withdraw() override
    {
        ++withdrawn;
        shown.pop_back();
    }
    // On the build's worker: a build held at `holdAtPage` pages waits (up to 10 s) until its
    // report was presented, so that the test sees it shown before the build ends.
    void builtPages(int pages) override
    {
        if (pages != holdAtPage)
            return;
        for (int waited = 0; m_presented == 0 && waited < 10000; waited += 5)
            QThread::msleep(5);
    }

    std::vector<RenderedReport> shown;
    std::vector<PrintJob> printed;
    std::vector<std::function<void()>> whenClosed;
    // Where builds show their progress; none by default.
    ReportProgress* progress = nullptr;
    // The page count of each report as it was presented, and what it was told of its growth.
    std::vector<int> pagesWhenShown;
    QList<bool> grown;
    int withdrawn = 0;
    int holdAtPage = 0;
    // Takes a report only once its build has ended, as a presenter that prints it does.
    bool wholeReportsOnly = false;
    // Runs after a report is presented.
    std::function<void()> onShown;

private:
    std::atomic<int> m_presented = 0;
};

} // namespace vz::test
