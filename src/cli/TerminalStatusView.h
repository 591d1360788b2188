#pragma once

// The status view of the command line, on standard error. On a terminal: one line with a
// progress bar and the stage, redrawn in place, or nothing for one of several books at work
// at once. Elsewhere (a pipe, a log file): one line per stage, no bar, after a prefix that
// tells the books apart. Final messages are left to the command, which words the outcome
// itself. Memo lines, such as a converter's own output, are held back
// unless verbose; showHeldLines prints them when something failed.

#include "core/StatusView.h"

#include <QStringList>

class TerminalStatusView : public StatusView {
public:
    explicit TerminalStatusView(bool verbose = false);
    // One of several books converted at once: no bar, and every line starts with prefix.
    TerminalStatusView(bool verbose, const QString &prefix);
    ~TerminalStatusView() override;

    void Text(const QString &text) override;
    void showMessage(const UserMessage &message) override;
    void PBShow(bool show) override;
    void Memo(const QString &line) override;
    void Close() override;

    // Prints the memo lines held back so far.
    void showHeldLines();

protected:
    void showPercent(int percent) override;

private:
    void redraw();
    void clearLine();
    void printLine(const QString &line);

    bool m_terminal;
    bool m_verbose;
    bool m_barAllowed = true;
    QString m_prefix;
    bool m_drawn = false;
    bool m_barShown = false;
    int m_percent = 0;
    QString m_text;
    QStringList m_heldLines;
};
