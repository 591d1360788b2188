#include "output/EpubCover.h"

#include "output/MobiCover.h"

namespace {

// Text and faces stay sharp at this quality; higher ones grow the file for nothing seen.
constexpr int coverQuality = 88;

} // namespace

EpubCover epubCover(const QByteArray &png)
{
    EpubCover cover;
    cover.bytes = png;
    if (pngHasTransparency(png))
        return cover;
    QByteArray jpeg = jpegOfPicture(png, coverQuality);
    if (jpeg.isEmpty() || jpeg.size() >= png.size())
        return cover;
    return {QStringLiteral("cover.jpg"), QStringLiteral("image/jpeg"), std::move(jpeg)};
}
