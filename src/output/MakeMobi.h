#pragma once

#include "core/StatusView.h"
#include "core/Workspace.h"

#include <QString>
#include <stop_token>

// The converter's success marker.
extern const QString MobiSuccessMarker;

// Makes BookName.mobi in the work directory with the converter the settings choose: our own
// writer (from the book, the lines and the source tree's cover.png), or an external program
// run on the book's EPUB archive, whose output is shown through view.Memo. Afterwards the
// EPUB source tree is removed, and the archive too unless SaveEpup is set. converterUsed
// receives the converter's name ("builtin" or the program) when one was found. Answers an
// empty message on success, "创建Mobi失败" (with the reason, for our writer) otherwise.
// The converter and its time limit come from the workspace's settings; a requested stop kills
// the converter and the run fails.
QString MakeMobi(const Workspace &workspace, StatusView &view, QString *converterUsed = nullptr,
                 const std::stop_token &stop = {});
