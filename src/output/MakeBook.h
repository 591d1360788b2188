#pragma once

// The make-book job: the current book written as BookName.epub into the work directory,
// then converted into BookName.mobi and written as BookName.azw3, as the settings ask. Every file is made in the run's
// own staging folder and renamed into place only when complete, so a failed or stopped run leaves no half book.

#include "core/StatusView.h"
#include "core/Workspace.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stop_token>

struct MakeBookOptions {
    bool makeMobi = true; // and the settings' RunPram.MakeMobi; RunPram.MakeAzw3 asks for the AZW3
    // Writes the book's cover as a PNG file at the given path, cover.png in the run's
    // staging folder.
    std::function<bool(const QString &path)> saveDefaultCover;
};

struct MakeBookResult {
    enum class Failure {
        None,
        Epub,
        Mobi,
        Azw3,
        Cancelled,
        Broken // something the job did not expect ended it; the message says what
    };
    Failure failure = Failure::None;
    QString message;  // the final message, shown with an OK button; empty on success
    QString epubPath; // the books on disk after the job
    QString mobiPath;
    QString azw3Path;
    QString mobiConverter; // the converter that made (or failed to make) the MOBI: "builtin" or a program
};

// Reports through view and ends with Close on success, or with the message and an OK button. Only Space (0 is stored
// back as 3) and the language, which the text decides, change in the workspace. A requested stop ends the job as
// Cancelled with no message; the view closes.
MakeBookResult MakeBook(Workspace &workspace, StatusView &view, const MakeBookOptions &options = {},
                        const std::stop_token &stop = {});
