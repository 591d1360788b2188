#pragma once

// The window's side of a load running on a worker: each call is handed to the interface
// thread and the worker waits until it has run there.

#include "core/StatusView.h"
#include "jobs/PipelineHost.h"

#include <functional>
#include <stop_token>

class QWidget;
class TFBoxMain;
class TRunView;

class GuiPipelineHost : public PipelineHost {
public:
    // Made on the job's worker; window receives the run's status overlay. stop: the job's stop
    // request; once it is made, calls are no longer handed over.
    GuiPipelineHost(TFBoxMain &frame, QWidget *window, std::stop_token stop);

    void GetBoxParm(MobiParm &parm) override;
    StatusView &createStatusView() override;
    void ShowEncTxt(LoadMode encoding, const QString &codePage) override;
    void FormatTreeView(const Book &book) override;
    void setHasBook(bool hasBook) override;

private:
    void onUiThread(const std::function<void()> &work);

    TFBoxMain &m_frame;
    QWidget *m_window;
    std::stop_token m_stop;
    TRunView *m_view = nullptr;
    // Stands in for the overlay of a job stopped before its overlay stood.
    NullStatusView m_stopped;
};
