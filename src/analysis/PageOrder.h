#pragma once

// Ordering and numbering of chapter and volume lists by their heading line (Page).

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <numeric>
#include <vector>

// Every entry but the last gets next = the following entry's Page; the last gets the line
// count. id is the 1-based position.
template <typename Entry> void NumberZhangList(QList<Entry> &list, qsizetype lineCount)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        list[i].next = i + 1 < list.size() ? list[i + 1].Page : int(lineCount);
        list[i].id = int(i + 1);
    }
}

// Sorts by Page, then numbers. Entries with equal Page keep the order of their former
// positions compared as decimal text, so position 10 goes before position 9.
template <typename Entry> void SortByPage(QList<Entry> &list, qsizetype lineCount)
{
    std::vector<qsizetype> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(), [&list](qsizetype a, qsizetype b) {
        if (list[a].Page != list[b].Page)
            return list[a].Page < list[b].Page;
        return QByteArray::number(a) < QByteArray::number(b);
    });
    QList<Entry> sorted;
    sorted.reserve(list.size());
    for (qsizetype position : order)
        sorted.append(std::move(list[position]));
    list = std::move(sorted);
    NumberZhangList(list, lineCount);
}
