// Writes a generated novel to a file, for the shell benchmarks that time whole programs:
//   bench_GenerateNovel PATH [LINES_PER_CHAPTER] [CHARACTERS_PER_LINE] [VOLUMES]
// 72 lines a chapter gives the 10.8 MB, 3 000-chapter book; more lines or volumes a larger one.

#include "BenchSupport.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: %s PATH [LINES_PER_CHAPTER] [CHARACTERS_PER_LINE] [VOLUMES]\n", argv[0]);
        return 2;
    }
    NovelShape shape;
    shape.linesPerChapter = argc > 2 ? std::atoi(argv[2]) : 72;
    if (argc > 3)
        shape.charactersPerLine = std::atoi(argv[3]);
    if (argc > 4)
        shape.volumes = std::atoi(argv[4]);
    if (shape.linesPerChapter < 1 || shape.charactersPerLine < 1 || shape.volumes < 1) {
        std::fprintf(stderr, "the counts must be positive\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray text = generateNovel(shape);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
