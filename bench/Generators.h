#pragma once

// Inputs for the benchmarks: synthetic novels shaped like real web novels.

#include <QByteArray>

struct NovelShape {
    int volumes = 30;
    int chaptersPerVolume = 100;
    int linesPerChapter = 132; // body lines, blank lines between paragraphs included
    int charactersPerLine = 30;
};

enum class NovelEncoding { UTF8, GBK };

// A novel with a title block, volume headings (第一卷 …), chapter headings (第一百二十章 …)
// and body paragraphs of common characters, one paragraph per line, LF line ends. The
// same shape always gives the same text.
QByteArray generateNovel(const NovelShape &shape = NovelShape(), NovelEncoding encoding = NovelEncoding::UTF8);
