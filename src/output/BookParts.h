#pragma once

// Long books made as several books: every N chapters, or one book per volume. Each part is a
// book model of its own over the same lines, with a title that tells the parts apart in a
// library; together the parts hold every chapter once, in order.

#include "core/BookModel.h"
#include "core/SettingsFile.h"
#include "text/TextLines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class SplitMode {
    None,
    EveryChapters,
    PerVolume,
};

struct BookSplit {
    SplitMode mode = SplitMode::None;
    int chapters = 0; // chapters a part, for EveryChapters
    bool operator==(const BookSplit &) const = default;
};

// The settings' form: "none", "volumes" or a number of chapters; nullopt for anything else.
std::optional<BookSplit> bookSplitFromText(const QString &text);
QString bookSplitText(const BookSplit &split);
// Key split of section system; no split for a value that names none.
BookSplit readBookSplit(const SettingsFile &settings);
bool saveBookSplit(const BookSplit &split, const SettingsFile &settings);

struct BookPart {
    QString title;
    Book book;
};

// The parts of book. The front matter (the preface the analysis found before the first
// heading, the chapters before the first volume) goes with the first part and is not
// counted. A book that needs no split is one part under its own title.
QList<BookPart> splitBook(const Book &book, const TextLines &lines, const QString &title, const BookSplit &split);
