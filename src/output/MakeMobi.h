#pragma once

#include "core/StatusView.h"
#include "core/Vars.h"

#include <QString>

// The converter's success marker.
extern const QString MobiSuccessMarker;

// Converts the book's EPUB archive in the work directory into BookName.mobi beside it,
// showing the converter's output through view.Memo. Once the converter has run, the EPUB
// source tree is removed, and the archive too unless SaveEpup is set. Answers an empty
// message on success, "创建Mobi失败" otherwise.
QString MakeMobi(const MobiParm &parm, StatusView &view);
