#pragma once

#include <QString>
#include <QStringView>

// A search text compared with ASCII letters folded to one case and every other character
// exact, so that a full-width letter never matches its other case.
class AsciiNeedle {
public:
    AsciiNeedle() = default;
    explicit AsciiNeedle(QStringView text);

    qsizetype size() const { return m_folded.size(); }
    // Position of the leftmost occurrence at or after from, or -1.
    qsizetype indexIn(QStringView haystack, qsizetype from = 0) const;

private:
    bool matchesAt(QStringView haystack, qsizetype position) const;

    QString m_folded;
    // Index of a character that is no ASCII letter, found first with the fast exact search;
    // -1 when the needle is letters only.
    qsizetype m_anchor = -1;
};
