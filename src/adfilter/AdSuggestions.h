#pragma once

// Finding advertisements the rules do not know yet. A site stamps its banner into hundreds of
// chapters with small changes (a number, a blank, full-width letters); the story rarely says the
// same sentence many times. Sentences and clauses are counted under a key that ignores those
// changes, and those that recur and look like banners (an address, a banner word), or recur far
// more often than prose repeats itself, are offered as rules.

#include "text/TextLines.h"

#include <QList>
#include <QString>
#include <stop_token>

struct AdSuggestion {
    // An expression rule that removes the fragment with its small changes, and no more.
    QString rule;
    // One occurrence as written, and its line (0-based).
    QString example;
    qsizetype line = 0;
    // How many lines hold it.
    qsizetype count = 0;
};

// Best first: the most frequent. A fragment inside a longer suggestion that holds it about as
// often is left out.
QList<AdSuggestion> suggestAdRules(const TextLines &lines, const std::stop_token &stop = {});
