#pragma once

// The advertisement panel at the window's right: what the import removed (chapter, line, the
// text that went), so that a reader can see nothing else went, and what recurs like an
// advertisement that the rules do not know ("发现 N 处疑似广告"), each with a check box; the
// checked ones are removed from the book in one edit that can be undone.

#include "adfilter/AdParm.h"
#include "adfilter/AdSuggestions.h"
#include "core/Workspace.h"
#include "ui/JobRunner.h"
#include "ui/SidePanel.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TFBoxMain;

class AdReviewPanel : public SidePanel {
    Q_OBJECT

public:
    AdReviewPanel(Workspace &workspace, JobRunner &jobs, TFBoxMain &frame, QWidget *window);

    // A book was imported with these ad removals: lists them and looks for suggestions, and
    // opens the panel when it finds some.
    void showImport(const TADParm &removed);
    // Removes the checked suggestions from the book as one edit.
    void removeChecked();

    QLabel *removedLabel() const { return m_removedLabel; }
    QTreeWidget *removedList() const { return m_removedList; }
    QLabel *suggestionLabel() const { return m_suggestionLabel; }
    QListWidget *suggestionList() const { return m_suggestionList; }
    QPushButton *removeButton() const { return m_removeButton; }

signals:
    // The suggestions for the book shown were found (perhaps none).
    void suggestionsShown();

private:
    void addRemoved(const TADParm &removed);
    void showRemovedCount();
    void findSuggestions();
    void showSuggestions(const QList<AdSuggestion> &suggestions);
    void showSuggestionCount();

    Workspace &m_workspace;
    JobRunner &m_jobs;
    TFBoxMain &m_frame;
    QLabel *m_removedLabel;
    QTreeWidget *m_removedList;
    QLabel *m_suggestionLabel;
    QListWidget *m_suggestionList;
    QPushButton *m_removeButton;
    // Suggestions found for an earlier book are dropped when they arrive.
    quint64 m_generation = 0;
    std::optional<JobRunner::JobId> m_search;
};
