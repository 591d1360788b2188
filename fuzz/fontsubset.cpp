// Font files: the header check, the face count and names, and a subset for the characters of
// the second part, on whatever bytes the first part holds.

#include "FuzzInput.h"
#include "output/FontSubset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const FuzzInput input(data, size);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("font.ttf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input.firstPart()) != input.firstPart().size())
            return 0;
    }
    const unsigned face = input.choice() % 3;
    fontFaceCount(path);
    fontFamilyName(path, face);
    if (fontFileProblem(path, face).isEmpty()) {
        std::vector<char32_t> codePoints;
        for (const char32_t c : QString::fromUtf8(input.secondPart()).toUcs4())
            codePoints.push_back(c);
        const FontSubset subset = subsetFont(path, face, codePoints);
        if (!subset.font.isEmpty())
            fontFileSuffix(subset.font);
    }
    QFile::remove(path);
    return 0;
}
