#pragma once

// The four volume modes (TJuan.Enadble): volumes taken from the chapter lines, forced
// volumes of J50 chapters, and the volume step that every normalisation runs.

#include "analysis/HeadingCandidate.h"
#include "analysis/HeadingMatcher.h"
#include "core/BookModel.h"
#include "core/StatusView.h"
#include "core/Vars.h"

#include <QString>

enum VolumeMode {
    NormalVolumes = 0,
    NoVolumes = 1,
    VolumesFromChapters = 2,
    ForcedVolumes = 3
};

// The part of a volume title before the chapter prefix Zone (the whole text when Zone does not occur).
QString CutJuanTitle(const QString &text, const TZhang &zhang);

// For books whose chapter lines carry the volume name (第一卷 人生若只如初见 第1章 苏铭):
// a volume at the first chapter line that names it, and the chapter re-split from the
// text after the volume name.
void JuanFromZhangList(const HeadingMatcher &matcher, const TZhang &zhang, TArr &chapters, TArr &volumes);

// Volumes 第1卷, 第2卷, … starting at every J50th chapter of the sorted list (J50 0 means 50).
// Without headings they are groups of the contents, named by their chapters: 第1–50章.
QList<Volume> ForceJuan(const QList<Chapter> &chapters, int J50, bool headings = true);

// Whether the volume is a group of the contents that ForceJuan made without headings: the
// text has no such volume, so the pages show no heading for it.
bool isContentsGroup(const Volume &volume);

// The volume step of the normaliser: keeps two or more volumes in modes 0 and 2, otherwise
// builds 不分卷 or forced volumes (groups of the contents unless forcedHeadings); then sorts and
// numbers the volumes, with empty lists.
void formatJuan(Book &book, const QList<Chapter> &chapters, const TJuan &juan, bool forcedHeadings,
                qsizetype lineCount, StatusView &view);
