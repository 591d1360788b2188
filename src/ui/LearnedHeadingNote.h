#pragma once

// The note above the chapter tree when no rule found the chapters and the tree follows the
// heading pattern learned from the text: it names the pattern, and a click opens the rule
// panel to choose a rule instead.

#include <QLabel>

class LearnedHeadingNote : public QLabel {
    Q_OBJECT

public:
    explicit LearnedHeadingNote(QWidget *parent = nullptr);

    // Shows the note for pattern; an empty pattern hides it.
    void setPattern(const QString &pattern);
    QString pattern() const { return m_pattern; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_pattern;
};
