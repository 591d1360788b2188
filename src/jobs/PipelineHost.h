#pragma once

// Everything the load-and-parse pipeline asks of the window that started it.

#include "core/BookModel.h"
#include "core/StatusView.h"
#include "core/Vars.h"

#include <QString>

// The GUI hands each call to the interface thread and waits (see HandOver.h); the command line
// and the tests act at once. A host may skip any call once a stop has been requested: the
// pipeline looks at the stop request after every call and then ends as cancelled, so a host
// that refuses hand-overs while the interface thread waits for the job cannot deadlock it.
class PipelineHost {
public:
    virtual ~PipelineHost() = default;

    // Copies the rule panel (book name, author, folder, typography, rules) into parm, the
    // parameters the run works with.
    virtual void GetBoxParm(MobiParm &parm) = 0;
    // The status overlay of this run; it lives at least until the pipeline returns.
    virtual StatusView &createStatusView() = 0;
    // Shows the encoding a load produced; None disables the convert button.
    virtual void ShowEncTxt(LoadMode encoding, const QString &codePage) = 0;
    // Rebuilds the chapter tree from the model.
    virtual void FormatTreeView(const Book &book) = 0;
    // The end of a run that was not cancelled: the drop hint shows and the convert button is
    // disabled exactly when there is no book.
    virtual void setHasBook(bool hasBook) = 0;
};

// A host with no window: the parameters are already in place, there is no tree to fill, and
// progress goes to the view it was given.
class DirectPipelineHost : public PipelineHost {
public:
    explicit DirectPipelineHost(StatusView &view)
        : m_view(view)
    {
    }

    void GetBoxParm(MobiParm &) override { }
    StatusView &createStatusView() override { return m_view; }
    void ShowEncTxt(LoadMode, const QString &) override { }
    void FormatTreeView(const Book &) override { }
    void setHasBook(bool) override { }

private:
    StatusView &m_view;
};
