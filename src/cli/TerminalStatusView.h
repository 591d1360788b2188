#pragma once

// The status view of the command line: one line on standard error with a progress bar and
// the status text, redrawn in place. Nothing is drawn when standard error is no terminal.

#include "core/StatusView.h"

class TerminalStatusView : public StatusView {
public:
    TerminalStatusView();
    ~TerminalStatusView() override;

    void Text(const QString &text) override;
    void showMessage(const UserMessage &message) override;
    void PBShow(bool show) override;
    void Memo(const QString &line) override;
    void Close() override;

protected:
    void showPercent(int percent) override;

private:
    void redraw();
    void clearLine();

    bool m_terminal;
    bool m_drawn = false;
    bool m_barShown = false;
    int m_percent = 0;
    QString m_text;
};
