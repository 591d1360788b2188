#pragma once

// Inputs and fixtures for the benchmarks: synthetic novels shaped like real web novels.

#include "core/StatusView.h"

#include <QByteArray>
#include <QTemporaryDir>

struct NovelShape {
    int volumes = 30;
    int chaptersPerVolume = 100;
    int linesPerChapter = 132; // body lines, blank lines between paragraphs included
    int charactersPerLine = 30;
    int adsPerThousandParagraphs = 0; // injected site notices and HTML leftovers
};

enum class NovelEncoding {
    UTF8,
    GBK
};

// A novel with a title block, volume headings (第一卷 …), chapter headings (第一百二十章 …)
// and body paragraphs of common characters, one paragraph per line, LF line ends. The
// same shape always gives the same text.
QByteArray generateNovel(const NovelShape &shape = NovelShape(), NovelEncoding encoding = NovelEncoding::UTF8);

// A generated novel written once into a temporary folder. The settings file is pointed at
// that folder too, so every operation reads its defaults.
struct NovelFile {
    explicit NovelFile(NovelEncoding encoding = NovelEncoding::UTF8, const NovelShape &shape = NovelShape());
    QTemporaryDir folder;
    QString path;
    qint64 bytes = 0;
};

// Counts the hand-overs a GUI overlay would receive, and shows nothing.
class CountingStatusView : public StatusView {
public:
    void Text(const QString &) override { ++handOvers; }
    void showMessage(const UserMessage &) override { ++handOvers; }
    void PBShow(bool) override { ++handOvers; }
    void Memo(const QString &) override { }
    void Close() override { }
    qint64 handOvers = 0;

protected:
    void showPercent(int) override { ++handOvers; }
};
