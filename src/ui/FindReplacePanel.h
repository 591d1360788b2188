#pragma once

// The find and replace panel at the window's right: finds a text or an expression in the whole
// book, lists the matches by chapter and line as the search goes (on a worker, so a long book
// never holds up the window), replaces one or all of them, and loads and saves the rules file
// the command line reads. Each replacement is an edit of the book that can be undone.

#include "core/Workspace.h"
#include "text/ReplaceRules.h"
#include "ui/JobRunner.h"
#include "ui/SidePanel.h"

#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFBoxMain;
struct BookMatch;

class FindReplacePanel : public SidePanel {
    Q_OBJECT

public:
    // The list shows this many matches at most; the count covers them all.
    static constexpr int listedMatchLimit = 5000;

    FindReplacePanel(Workspace &workspace, JobRunner &jobs, TFBoxMain &frame, QWidget *window);

    // Shows the panel with the find field ready.
    void open();
    // Starts a search for the fields' text (again), dropping a search still running.
    void search();
    void replaceCurrent();
    void replaceAll();
    // The rules of a rules file replace the panel's list; a file with a broken rule changes
    // nothing and says which line is wrong.
    void loadRules(const QString &path);
    void saveRules(const QString &path);
    // Runs every rule of the list over the book as one edit.
    void applyRules();

    bool searching() const { return m_search.has_value(); }
    QList<ReplaceRule> rules() const { return m_rules; }

    QLineEdit *findEdit() const { return m_findEdit; }
    QLineEdit *replaceEdit() const { return m_replaceEdit; }
    QCheckBox *expressionBox() const { return m_expressionBox; }
    QTreeWidget *matchList() const { return m_matchList; }
    QListWidget *ruleList() const { return m_ruleList; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *findButton() const { return m_findButton; }
    QPushButton *replaceButton() const { return m_replaceButton; }
    QPushButton *replaceAllButton() const { return m_replaceAllButton; }

signals:
    // A match was chosen: the preview shows its line with text marked, the occurrence of text
    // in the line that comes after `before` others.
    void matchChosen(int line, const QString &text, int before);
    // A search ended with every match counted.
    void searchFinished();

private:
    std::optional<ReplaceRule> fieldRule();
    void addMatches(const QList<BookMatch> &matches);
    void endSearch(qsizetype total);
    void stopSearch();
    void chooseMatch(QTreeWidgetItem *item);
    // Lists the line's matches again after one of them was replaced.
    void relistLine(int line, int at);
    // newRule joins the rules list once the replacement has been made.
    void replaceWith(const QList<ReplaceRule> &rules, const QString &what,
                     const std::optional<ReplaceRule> &newRule = std::nullopt);
    void addRule(const ReplaceRule &rule);
    qsizetype findRule(const ReplaceRule &rule) const;
    // Undoing the replace-all that added a rule takes it off the list again.
    void followAddedRule();
    void showRules();
    void ruleChosen(int row);
    void bookChanged();
    void tell(const QString &text);

    Workspace &m_workspace;
    JobRunner &m_jobs;
    TFBoxMain &m_frame;
    QWidget *m_window;
    QLineEdit *m_findEdit;
    QLineEdit *m_replaceEdit;
    QCheckBox *m_expressionBox;
    QPushButton *m_findButton;
    QPushButton *m_replaceButton;
    QPushButton *m_replaceAllButton;
    QLabel *m_status;
    QTreeWidget *m_matchList;
    QListWidget *m_ruleList;
    QList<ReplaceRule> m_rules;
    // The rule the last replace-all added to the list, with the lines before and after it: it
    // leaves the list when that replacement is undone, and comes back when it is made again.
    struct AddedRule {
        ReplaceRule rule;
        TextLines before;
        TextLines after;
    };
    std::optional<AddedRule> m_addedRule;
    // The rule of the matches listed, and the search job filling the list.
    std::optional<ReplaceRule> m_listed;
    std::optional<JobRunner::JobId> m_search;
    quint64 m_generation = 0;
    // How many replacements the search after a replace-all follows, for its report.
    std::optional<qsizetype> m_replaced;
    // The lines and the book the list was made of (the panel's own replacements included).
    TextLines m_searchedLines;
    Book m_searchedBook;
};
