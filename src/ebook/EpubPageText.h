#pragma once

// The text of one page of an e-book as lines: every block element and every line break ends a
// line, inline markup goes, runs of blanks become one space, empty lines are left out.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct PageHeading {
    qsizetype line = 0;
    int level = 1; // 1 for <h1> ... 6 for <h6>
    // A heading broken by <br> spans several lines.
    qsizetype lineCount = 1;
};

struct PageText {
    QStringList lines;
    // The headings of the page, in page order.
    QList<PageHeading> headings;
    // Where each element with an id starts: the index of its first line.
    QHash<QString, qsizetype> anchors;
    // The page's <title>.
    QString title;
    // The pictures the page shows, as archive names.
    QStringList pictures;
};

// pagePath is the page's archive name, against which picture references are resolved.
PageText readPageText(QStringView html, const QString &pagePath);
