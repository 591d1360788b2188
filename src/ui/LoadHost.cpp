/*
 * Adapts the pipeline's host calls from a worker to the frame. Each frame call is wrapped and
 * passed to handOver with the frame as context and the job's stop token. The status view comes
 * straight from TRunView::Create, with m_stopped taking its place when none is made.
 */
#include "ui/LoadHost.h"

#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/RunView.h"

#include "jobs/HandOver.h"

GuiPipelineHost::GuiPipelineHost(TFBoxMain &frame, QWidget *window, std::stop_token stop)
    : m_frame(frame)
    , m_window(window)
    , m_stop(std::move(stop))
{
}

void GuiPipelineHost::onUiThread(const std::function<void()> &work) { handOver(&m_frame, work, m_stop); }

void GuiPipelineHost::GetBoxParm(MobiParm &parm)
{
    // parm is captured by reference, so the frame writes straight into the caller's object.
    onUiThread([this, &parm] { m_frame.GetBoxParm(parm); });
}

StatusView &GuiPipelineHost::createStatusView()
{
    m_view = TRunView::Create(m_window, m_stop);
    // When Create returns nothing, the caller still gets a usable view in m_stopped.
    if (!m_view)
        return m_stopped;
    return *m_view;
}

void GuiPipelineHost::ShowEncTxt(LoadMode encoding, const QString &codePage)
{
    // The encoding and code page are captured by value.
    onUiThread([this, encoding, codePage] { m_frame.ShowEncTxt(encoding, codePage); });
}

void GuiPipelineHost::FormatTreeView(const Book &book)
{
    // The worker waits while the frame reads the model it has just built.
    onUiThread([this, &book] { m_frame.FormatTreeView(book); });
}

void GuiPipelineHost::setHasBook(bool hasBook)
{
    onUiThread([this, hasBook] { m_frame.setHasBook(hasBook); });
}
