#pragma once

// Opening an e-book as the workspace's book, in place of loading a text.

#include "core/Workspace.h"

#include <stop_token>

struct EpubLoad {
    // Why the book could not be read; the workspace is then unchanged.
    QString error;
    // Names the pictures the book's text cannot carry; empty when there are none.
    QString note;
};

// Reads the e-book at Parm.BookPram.BookPath into TxtLines and a numbered BookJson, and takes
// its title and author into Parm where it names them.
EpubLoad LoadEpub(Workspace &workspace, const std::stop_token &stop = {});
