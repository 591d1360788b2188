#pragma once

// Undo and redo of the edits made to a loaded book by hand (chapter renames, merges, deletes,
// splits, custom-rule runs, replacements). Each step keeps the lines and the book model as
// they were: both are implicitly shared, so a step costs at most the line table (8 bytes a
// line) and the edited lines' new characters once an edit detaches it, never a copy of the text.

#include "core/BookModel.h"
#include "text/TextLines.h"

#include <QList>

#include <optional>

struct BookState {
    TextLines TxtLines;
    Book BookJson;
    bool operator==(const BookState &) const = default;
};

class BookHistory {
public:
    static constexpr qsizetype stepLimit = 30;

    // Forgets every step: the book was loaded or analysed again.
    void reset(const BookState &present);
    // The book was edited and now is as present shows; the state before becomes the last step
    // to undo, and nothing is left to redo.
    void record(const BookState &present);
    // The state to go back (or forward) to, which becomes the present; nothing when there is
    // no step.
    std::optional<BookState> undo();
    std::optional<BookState> redo();

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }

private:
    BookState m_present;
    QList<BookState> m_undo;
    QList<BookState> m_redo;
};
