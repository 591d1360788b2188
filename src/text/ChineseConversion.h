#pragma once

// Simplified ↔ traditional conversion of a book's texts, by the OpenCC dictionaries.

#include "text/TextLines.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

// The conversions a reader may ask for, named after their OpenCC configurations.
enum class ChineseConversion : std::uint8_t {
    None,
    T2S,   // traditional → simplified
    S2T,   // simplified → traditional
    S2TW,  // simplified → Taiwan's standard
    S2TWP, // simplified → Taiwan's standard, with Taiwanese phrases
    TW2S,  // Taiwan's standard → simplified
    TW2SP, // Taiwan's standard → simplified, with mainland phrases
    S2HK,  // simplified → Hong Kong's standard
    HK2S   // Hong Kong's standard → simplified
};

// Every conversion, None first.
const QList<ChineseConversion> &chineseConversions();
// The command line's and the settings file's name: "none", "t2s", "s2t", …
QString chineseConversionName(ChineseConversion conversion);
// The conversion of a name (case ignored); nothing for an unknown name.
std::optional<ChineseConversion> chineseConversionFromName(const QString &name);
// The desktop's text for a conversion: "不转换", "繁→简", "简→繁", …
QString chineseConversionLabel(ChineseConversion conversion);

// One conversion with its dictionaries loaded; safe to use from several threads at once.
class ChineseConverter {
public:
    // Throws std::runtime_error naming the conversion when its dictionaries cannot be loaded.
    explicit ChineseConverter(ChineseConversion conversion);
    ~ChineseConverter();
    ChineseConverter(const ChineseConverter &) = delete;
    ChineseConverter &operator=(const ChineseConverter &) = delete;

    QString convert(const QString &text) const;
    // Converts every line in place, in parallel on the machine's cores. A requested stop
    // leaves the lines partly converted.
    void convertLines(TextLines &lines, const std::stop_token &stop = {}) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// The converter of a conversion, its dictionaries loaded on first use and kept for the
// process: loading the larger ones takes longer than converting a chapter. Throws as the
// constructor does; safe to call from several threads at once.
const ChineseConverter &chineseConverter(ChineseConversion conversion);
