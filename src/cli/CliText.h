#pragma once

// The command line's own texts go through Qt's translation system under the context "Cli";
// the engine's texts stay as they are.

#include <QCoreApplication>

class Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};
