#pragma once

// What stops an e-book from being read, as the message the user sees. Thrown only inside the
// reader; readEpub turns it into its answer.

#include <QString>

struct EpubError {
    QString message;
};
