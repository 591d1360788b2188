/*
 * Turns progress values into percentages and passes each new one to the subclass's showPercent
 * exactly once; Max starts the count over.
 */
#include "core/StatusView.h"

#include <cmath>

int statusPercent(double value, qint64 max)
{
    if (max <= 0)
        return 0;
    const double percent = std::nearbyint(value / double(max) * 100.0);
    return percent > 100 ? 100 : int(percent);
}

void StatusView::Max(qint64 max)
{
    m_max = max;
    // -1 equals no percentage, so the first value after a new maximum is always shown.
    m_shownPercent = -1;
}

void StatusView::PoserVialue(double value)
{
    const int percent = statusPercent(value, m_max);
    if (percent == m_shownPercent)
        return;
    m_shownPercent = percent;
    showPercent(percent);
}
