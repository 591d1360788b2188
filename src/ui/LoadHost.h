#pragma once

// The window's side of a load running on a worker: each call is handed to the interface
// thread and the worker waits until it has run there.

#include "core/LoadPipeline.h"

#include <functional>

class QWidget;
class TFBoxMain;
class TRunView;

class GuiPipelineHost : public QObject, public PipelineHost {
    Q_OBJECT

public:
    // Made on the interface thread; window receives the run's status overlay.
    GuiPipelineHost(TFBoxMain &frame, QWidget *window);

    void GetBoxParm(MobiParm &parm) override;
    StatusView &createStatusView() override;
    void TreeViewClear() override;
    void SetBookName(const QString &path, const QString &bookName) override;
    void ShowEncTxt(LoadMode encoding) override;
    void FormatTreeView(const Book &book) override;
    void setHasBook(bool hasBook) override;

private:
    void onUiThread(const std::function<void()> &work);

    TFBoxMain &m_frame;
    QWidget *m_window;
    TRunView *m_view = nullptr;
};
