/*
 * Shows progress on standard error as one line rewritten in place: each redraw starts with a
 * carriage return and an erase-to-end-of-line escape, then an optional 30-cell bar with its
 * percentage, then the status text. When standard error is not a terminal, nothing is redrawn and
 * each new status text is printed as an ordinary line instead. Memo lines go out at once in
 * verbose mode or wait for showHeldLines. Every printed line first erases the bar and then redraws
 * it below itself.
 */
#include "cli/TerminalStatusView.h"

#include "cli/Console.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int barWidth = 30;

} // namespace

TerminalStatusView::TerminalStatusView(bool verbose)
    : m_terminal(isatty(fileno(stderr)) == 1)
    , m_verbose(verbose)
{
}

TerminalStatusView::TerminalStatusView(bool verbose, const QString &prefix)
    : TerminalStatusView(verbose)
{
    m_barAllowed = false;
    m_prefix = prefix;
}

TerminalStatusView::~TerminalStatusView() { clearLine(); }

void TerminalStatusView::Text(const QString &text)
{
    // Repeated texts are dropped, so a non-terminal log gets one line per distinct status.
    if (text == m_text)
        return;
    m_text = text;
    if (m_terminal)
        redraw();
    else
        printErr(m_prefix + text + QLatin1Char('\n'));
}

void TerminalStatusView::showMessage(const UserMessage &)
{
    // The command words the outcome itself; the bar goes.
    clearLine();
}

void TerminalStatusView::PBShow(bool show)
{
    m_barShown = show;
    redraw();
}

void TerminalStatusView::Memo(const QString &line)
{
    if (m_verbose)
        printLine(line);
    else
        m_heldLines.append(line);
}

void TerminalStatusView::Close()
{
    clearLine();
    m_text.clear();
    m_barShown = false;
}

void TerminalStatusView::showHeldLines()
{
    for (const QString &line : std::as_const(m_heldLines))
        printLine(line);
    m_heldLines.clear();
}

void TerminalStatusView::showPercent(int percent)
{
    m_percent = percent;
    m_barShown = true;
    redraw();
}

void TerminalStatusView::printLine(const QString &line)
{
    clearLine();
    printErr(m_prefix + line + QLatin1Char('\n'));
    redraw();
}

void TerminalStatusView::redraw()
{
    if (!m_terminal || !m_barAllowed)
        return;
    QString line = QStringLiteral("\r\x1b[K");
    if (m_barShown) {
        // Negative percents draw an empty bar; at 50 percent, 50 * 30 / 100 gives 15 '#' and 15
        // '-'.
        const int filled = std::max(0, m_percent) * barWidth / 100;
        line += QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('-'))
            + QStringLiteral("] %1% ").arg(m_percent, 3);
    }
    printErr(line + m_text);
    m_drawn = true;
}

void TerminalStatusView::clearLine()
{
    // Without a prior draw nothing is written, so a non-terminal never receives the escape.
    if (!m_drawn)
        return;
    printErr(QStringLiteral("\r\x1b[K"));
    m_drawn = false;
}
