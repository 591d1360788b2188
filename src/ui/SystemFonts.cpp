/*
 * Lists the installed faces that fontconfig reports as covering Chinese, sorted by display name.
 * One query with a :lang=zh pattern returns family, style, file, index and format for each match.
 * The matches are filtered and copied into SystemFont values. Every fontconfig object is freed by
 * its unique_ptr deleter when the function returns.
 */
#include "ui/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace {

// Reads the first string value of object. A missing value gives an empty QString, so a face with
// neither family nor style is named by a single space.
QString text(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

} // namespace

QList<SystemFont> systemCjkFonts()
{
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8 *>(":lang=zh")), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> found(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    QList<SystemFont> fonts;
    // found is null when the listing fails; the loop then adds nothing and an empty list is
    // returned.
    for (int i = 0; found && i < found->nfont; ++i) {
        FcPattern *font = found->fonts[i];
        // index stays 0 when the pattern has no FC_INDEX.
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        const QString format = text(font, FC_FONTFORMAT);
        // Named instances of variable fonts (index above 0xFFFF) are no faces of their own.
        if (index > 0xFFFF || (format != QLatin1String("TrueType") && format != QLatin1String("CFF")))
            continue;
        fonts.append({text(font, FC_FAMILY) + QLatin1Char(' ') + text(font, FC_STYLE), text(font, FC_FILE), index});
    }
    std::sort(fonts.begin(), fonts.end(), [](const SystemFont &a, const SystemFont &b) { return a.name < b.name; });
    return fonts;
}
