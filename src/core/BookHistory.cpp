/*
 * Keeps the present book state and bounded undo and redo stacks. Each move swaps the present with
 * the top of one stack and pushes the old present onto the other.
 */
#include "core/BookHistory.h"

#include <utility>

void BookHistory::reset(const BookState &present)
{
    m_present = present;
    m_undo.clear();
    m_redo.clear();
}

void BookHistory::record(const BookState &present)
{
    // Past 30 steps, the oldest step is dropped.
    if (m_undo.size() == stepLimit)
        m_undo.removeFirst();
    m_undo.append(std::exchange(m_present, present));
    m_redo.clear();
}

std::optional<BookState> BookHistory::undo()
{
    if (m_undo.isEmpty())
        return std::nullopt;
    m_redo.append(std::exchange(m_present, m_undo.takeLast()));
    return m_present;
}

std::optional<BookState> BookHistory::redo()
{
    if (m_redo.isEmpty())
        return std::nullopt;
    m_undo.append(std::exchange(m_present, m_redo.takeLast()));
    return m_present;
}
