#pragma once

#include "core/StatusView.h"
#include "core/SettingsFile.h"
#include "core/Vars.h"

#include <QString>
#include <stop_token>

// The converter's success marker.
extern const QString MobiSuccessMarker;

// Converts the book's EPUB archive in the work directory into BookName.mobi beside it,
// showing the converter's output through view.Memo. Once the converter has run, the EPUB
// source tree is removed, and the archive too unless SaveEpup is set. Answers an empty
// message on success, "创建Mobi失败" otherwise.
// The converter and its time limit come from settings; a requested stop kills the converter
// and the run fails.
QString MakeMobi(const MobiParm &parm, StatusView &view, const SettingsFile &settings = SettingsFile(),
                 const std::stop_token &stop = {});
