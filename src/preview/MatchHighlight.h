#pragma once

// Shows a match of the find panel in the preview: once the page of the match's chapter has
// loaded, the match is marked in its line and scrolled to the middle. The mark goes with the
// next click in the page, so it never stands in the way of selecting a line to split.

#include <QObject>
#include <QString>

#include <optional>

class TFrame_Web;

class MatchHighlight : public QObject {
    Q_OBJECT

public:
    explicit MatchHighlight(TFrame_Web &preview);

    // Marks the occurrence of text in the line that follows `before` others; without it in the
    // line (a converted script), the line is shown.
    void show(int line, const QString &text, int before);

private:
    struct Match {
        int line = 0;
        QString text;
        int before = 0;
    };
    void mark(const Match &match);

    TFrame_Web &m_preview;
    std::optional<Match> m_pending;
    bool m_pageRequested = false;
};
