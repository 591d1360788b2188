#pragma once

#include "core/StatusView.h"
#include "core/Vars.h"

#include <QString>

// The converter's success marker.
extern const QString MobiSuccessMarker;

// Converts the EPUB archive at epubPath into mobiPath, both in the run's staging folder, where
// the converter also runs, showing the converter's output through view.Memo. Once the
// converter has run, the archive is removed unless SaveEpup is set. Answers an empty message
// when the converter reported success and left a file that is a MOBI book; otherwise
// "创建Mobi失败", and no file at mobiPath.
QString MakeMobi(const MobiParm &parm, StatusView &view, const QString &epubPath, const QString &mobiPath);

// Whether the file at path begins as a MOBI book does ("BOOKMOBI" at byte 60).
bool looksLikeMobi(const QString &path);
