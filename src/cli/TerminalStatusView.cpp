#include "cli/TerminalStatusView.h"

#include "cli/Console.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int barWidth = 30;

} // namespace

TerminalStatusView::TerminalStatusView()
    : m_terminal(isatty(fileno(stderr)) == 1)
{
}

TerminalStatusView::~TerminalStatusView()
{
    clearLine();
}

void TerminalStatusView::Text(const QString &text)
{
    m_text = text;
    redraw();
}

void TerminalStatusView::showMessage(const UserMessage &message)
{
    Text(message.text);
}

void TerminalStatusView::PBShow(bool show)
{
    m_barShown = show;
    redraw();
}

void TerminalStatusView::Memo(const QString &line)
{
    if (!m_terminal)
        return;
    clearLine();
    printErr(line + QLatin1Char('\n'));
    redraw();
}

void TerminalStatusView::Close()
{
    clearLine();
    m_text.clear();
    m_barShown = false;
}

void TerminalStatusView::showPercent(int percent)
{
    m_percent = percent;
    m_barShown = true;
    redraw();
}

void TerminalStatusView::redraw()
{
    if (!m_terminal)
        return;
    QString line = QStringLiteral("\r\x1b[K");
    if (m_barShown) {
        const int filled = std::max(0, m_percent) * barWidth / 100;
        line += QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('-'))
            + QStringLiteral("] %1% ").arg(m_percent, 3);
    }
    printErr(line + m_text);
    m_drawn = true;
}

void TerminalStatusView::clearLine()
{
    if (!m_drawn)
        return;
    printErr(QStringLiteral("\r\x1b[K"));
    m_drawn = false;
}
