/*
 * Maps each conversion to its OpenCC configuration name and its label through one table, and wraps
 * an OpenCC handle that converts single texts or whole lists of lines. A converter for None holds
 * the handle value -1, and each conversion method then returns its input unchanged. convertLines
 * cuts the lines into blocks of 2000, converts them on several threads and puts them back together
 * in order. chineseConverter keeps one converter per conversion for the life of the process,
 * behind a mutex.
 */
#include "text/ChineseConversion.h"

#include <opencc/opencc.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct ConversionNames {
    ChineseConversion conversion;
    QLatin1String name;
    const char *label;
};

// The order of this table is the order chineseConversions lists.
const ConversionNames conversionNames[]{
    {ChineseConversion::None, QLatin1String("none"), "不转换"},
    {ChineseConversion::T2S, QLatin1String("t2s"), "繁→简"},
    {ChineseConversion::S2T, QLatin1String("s2t"), "简→繁"},
    {ChineseConversion::S2TW, QLatin1String("s2tw"), "简→繁台湾"},
    {ChineseConversion::S2TWP, QLatin1String("s2twp"), "简→繁台湾（台湾用语）"},
    {ChineseConversion::TW2S, QLatin1String("tw2s"), "台湾→简"},
    {ChineseConversion::TW2SP, QLatin1String("tw2sp"), "台湾→简（大陆用语）"},
    {ChineseConversion::S2HK, QLatin1String("s2hk"), "简→繁香港"},
    {ChineseConversion::HK2S, QLatin1String("hk2s"), "香港→简"},
};

const ConversionNames &namesOf(ChineseConversion conversion)
{
    // The result is dereferenced without a check; each of the nine enumerators has a row in the
    // table.
    return *std::find_if(std::begin(conversionNames), std::end(conversionNames),
                         [conversion](const ConversionNames &names) { return names.conversion == conversion; });
}

// Lines are converted a block at a time, joined by line feeds that no dictionary entry holds:
// one call per block instead of one per line.
QString joined(const TextLines &lines, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from)
            text += QLatin1Char('\n');
        text += lines[i];
    }
    return text;
}

constexpr qsizetype blockLines = 2000;

} // namespace

struct ChineseConverter::Handle {
    // -1 is the value opencc_open returns on failure. Here it also marks None, for which nothing
    // is opened.
    opencc_t opencc = reinterpret_cast<opencc_t>(-1);
};

const QList<ChineseConversion> &chineseConversions()
{
    static const QList<ChineseConversion> all = [] {
        QList<ChineseConversion> list;
        for (const ConversionNames &names : conversionNames)
            list.append(names.conversion);
        return list;
    }();
    return all;
}

QString chineseConversionName(ChineseConversion conversion) { return namesOf(conversion).name; }

std::optional<ChineseConversion> chineseConversionFromName(const QString &name)
{
    for (const ConversionNames &names : conversionNames) {
        // Surrounding blanks and case are ignored, so " T2S " gives T2S.
        if (name.trimmed().compare(names.name, Qt::CaseInsensitive) == 0)
            return names.conversion;
    }
    return std::nullopt;
}

QString chineseConversionLabel(ChineseConversion conversion) { return QString::fromUtf8(namesOf(conversion).label); }

ChineseConverter::ChineseConverter(ChineseConversion conversion)
    : m_handle(std::make_unique<Handle>())
{
    if (conversion == ChineseConversion::None)
        return;
    // The configuration file is the lower-case name plus ".json", for example "t2s.json".
    const QByteArray config = QByteArray(namesOf(conversion).name.data()) + ".json";
    m_handle->opencc = opencc_open(config.constData());
    if (m_handle->opencc == reinterpret_cast<opencc_t>(-1))
        throw std::runtime_error("cannot load the OpenCC conversion " + config.toStdString());
}

ChineseConverter::~ChineseConverter()
{
    if (m_handle->opencc != reinterpret_cast<opencc_t>(-1))
        opencc_close(m_handle->opencc);
}

QString ChineseConverter::convert(const QString &text) const
{
    // An empty text is returned as it is, without calling OpenCC.
    if (m_handle->opencc == reinterpret_cast<opencc_t>(-1) || text.isEmpty())
        return text;
    const QByteArray utf8 = text.toUtf8();
    char *converted = opencc_convert_utf8(m_handle->opencc, utf8.constData(), size_t(utf8.size()));
    if (!converted)
        return text;
    QString result = QString::fromUtf8(converted);
    // The OpenCC buffer is copied into the QString first, then released with OpenCC's own free
    // function.
    opencc_convert_utf8_free(converted);
    return result;
}

void ChineseConverter::convertLines(TextLines &lines, const std::stop_token &stop) const
{
    if (m_handle->opencc == reinterpret_cast<opencc_t>(-1))
        return;
    // Blocks are converted on every core and added to a new list in their order: the old lines
    // and the new ones are each held once, and the old go when the new take their place.
    const TextLines source = lines;
    const qsizetype count = source.size();
    // The division rounds up: 4500 lines make 3 blocks, the last one holding 500 lines.
    const qsizetype blocks = (count + blockLines - 1) / blockLines;
    TextLines converted;
    std::mutex turn;
    std::map<qsizetype, QStringList> waiting; // blocks done before an earlier one
    qsizetype nextToAdd = 0;
    // Each thread takes the next unclaimed block index from this atomic counter, so no block is
    // converted twice.
    std::atomic<qsizetype> nextBlock = 0;
    const auto add = [&](qsizetype block, const QStringList &done) {
        const qsizetype from = block * blockLines;
        const qsizetype to = std::min(count, from + blockLines);
        // A dictionary never adds or removes a line feed; should one ever, the block stays as it was.
        for (qsizetype i = from; i < to; ++i)
            converted.append(done.size() == to - from ? QStringView(done[i - from]) : source[i]);
    };
    const auto work = [&] {
        for (qsizetype block = nextBlock++; block < blocks && !stop.stop_requested(); block = nextBlock++) {
            const qsizetype from = block * blockLines;
            QStringList done = convert(joined(source, from, std::min(count, from + blockLines))).split(u'\n');
            const std::lock_guard lock(turn);
            waiting.emplace(block, std::move(done));
            // Blocks that finish early wait in the map. When block 1 arrives after block 2, both
            // are added, 1 then 2, and nextToAdd becomes 3.
            for (auto next = waiting.find(nextToAdd); next != waiting.end(); next = waiting.find(nextToAdd)) {
                add(nextToAdd++, next->second);
                waiting.erase(next);
            }
        }
    };
    {
        // There is at least one thread and never more threads than blocks. The calling thread
        // works too, so only threads − 1 jthreads are started, and with no lines that number is
        // zero.
        const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1,
                                                      unsigned(std::max<qsizetype>(blocks, 1)));
        std::vector<std::jthread> workers;
        for (unsigned i = 1; i < threads; ++i)
            workers.emplace_back(work);
        // Leaving this scope joins the jthreads, so converted is complete before it is read.
        work();
    }
    // After a stop, converted may lack blocks, so the caller's lines are left as they were.
    if (!stop.stop_requested())
        lines = std::move(converted);
}

const ChineseConverter &chineseConverter(ChineseConversion conversion)
{
    static std::mutex mutex;
    static std::map<ChineseConversion, std::unique_ptr<const ChineseConverter>> loaded;
    const std::lock_guard lock(mutex);
    // operator[] creates an empty entry. If the constructor throws, the entry stays null and the
    // next call tries to load again.
    std::unique_ptr<const ChineseConverter> &converter = loaded[conversion];
    if (!converter)
        converter = std::make_unique<const ChineseConverter>(conversion);
    // Entries are never erased, so the returned reference stays valid for the process.
    return *converter;
}
