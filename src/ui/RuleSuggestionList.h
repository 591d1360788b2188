#pragma once

// The small list under the rule panel with the rule settings that split the loaded text better
// than the rules in force: one row per suggestion, what it changes on the left, the chapters
// it finds on the right. A click on a row chooses it.

#include "analysis/RuleSuggestions.h"

#include <QList>
#include <QWidget>

class RuleSuggestionList : public QWidget {
    Q_OBJECT

public:
    explicit RuleSuggestionList(QWidget *parent = nullptr);

    // The rows for suggestions; inForce are the rules they are described against.
    void setSuggestions(const QList<RuleSuggestion> &suggestions, const TTXTPram &inForce);
    void clear() { setSuggestions({}, {}); }
    const QList<RuleSuggestion> &suggestions() const { return m_suggestions; }
    // A row's caption and its place in the widget.
    QString rowText(int row) const;
    QRect rowRect(int row) const;
    // The box the list draws; the widget keeps room around it for the shadow.
    QRect boxRect() const;
    static int shadowMargin();

signals:
    void chosen(const RuleSuggestion &suggestion);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int rowAt(const QPoint &point) const;
    void setHovered(int row);

    QList<RuleSuggestion> m_suggestions;
    QStringList m_captions;
    QStringList m_outcomes;
    int m_hovered = -1;
};
