#pragma once

// The queue of texts dropped or chosen together: one row per text with its title, author,
// encoding, chapters and state. Each text keeps the rules in force when it joined, for its
// analysis and its conversion; "全部转换" converts the ready ones on the job runner, at most
// one per core, each row with its own progress. A row opened in the workspace comes back to
// the queue with the rules the user settled on there, and is analysed again with them; the
// other rows keep theirs.

#include "jobs/BatchBook.h"
#include "ui/AnchoredPanel.h"
#include "ui/JobRunner.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class FlatProgressBar;
class QLabel;
class QTableWidget;
class TBaseBut;

class BatchQueue : public AnchoredPanel {
    Q_OBJECT

public:
    enum class State {
        Waiting,
        Analysing,
        Ready,
        NoChapters,
        Converting,
        Done,
        Failed
    };
    enum Column {
        TitleColumn,
        AuthorColumn,
        EncodingColumn,
        ChaptersColumn,
        StateColumn,
        ProgressColumn
    };

    // rules answers a copy of the workspace with the rules and work directory in force, split
    // the split;
    // window is the main window the queue lies over.
    BatchQueue(JobRunner &jobs, std::function<Workspace()> rules, std::function<BookSplit()> split, QWidget *window);

    // Adds the .txt files among paths and those directly inside the folders among them, each once.
    void addTexts(const QStringList &paths);

    int rowCount() const { return int(m_rows.size()); }
    State state(int row) const { return m_rows[size_t(row)].state; }
    // The books a converted row made.
    QStringList files(int row) const { return m_rows[size_t(row)].files; }
    QTableWidget *table() const { return m_table; }
    TBaseBut *convertAllButton() const { return m_convertAll; }
    TBaseBut *joinButton() const { return m_join; }
    TBaseBut *stopButton() const { return m_stop; }
    FlatProgressBar *overallProgress() const { return m_overall; }
    // Whether a text is being analysed or converted.
    bool working() const;

    static QString stateText(State state);

signals:
    // A row was opened: the workspace should load this text; returnToQueue brings the queue back.
    void openRequested(const QString &path);

public slots:
    void convertAll();
    // Makes one book of every loaded text, in the order of the rows, titled as the first.
    void joinAll();
    void stopConversions();
    // Shows the queue again after a row was opened, analysing that row anew.
    void returnToQueue();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row {
        QString path;
        Workspace rules; // the rules and settings the text is read and made with, no lines
        BatchAnalysis analysis;
        State state = State::Waiting;
        QString detail;    // the reason of a failure, the suggestion for a text without chapters
        QString bookTitle; // the title the books are made under, told apart from equal ones
        QStringList files;
        bool queuedForConversion = false;
        bool inRun = false; // part of the conversion run the overall bar shows
        int percent = 0;    // of its analysis or conversion
        std::optional<JobRunner::JobId> job;
    };

    static bool convertible(const Row &row);
    void startNext();
    void analyse(size_t row);
    void convert(size_t row);
    void takeAnalysis(size_t row, const BatchAnalysis &analysis, const QString &suggestion);
    void takeConversion(size_t row, const MadeParts &made);
    void takeJoined(const std::vector<size_t> &rows, const MadeParts &made);
    // The rows a join takes: every text that loaded, chapters found or not.
    std::vector<size_t> joinableRows() const;
    void setState(size_t row, State state, const QString &detail = QString());
    void setRowPercent(size_t row, int percent);
    // For a row's job: its progress and steps, shown in the row while the queue lives.
    std::function<void(int)> percentOf(size_t row);
    std::function<void(const QString &)> stepOf(size_t row);
    void showRow(size_t row);
    void openRow(int row);
    void updateOverall();
    int runningJobs() const;

    JobRunner &m_jobs;
    std::function<Workspace()> m_rules;
    std::function<BookSplit()> m_split;
    std::vector<Row> m_rows;
    std::optional<size_t> m_openedRow;
    QTableWidget *m_table;
    QLabel *m_summary;
    FlatProgressBar *m_overall;
    TBaseBut *m_convertAll;
    TBaseBut *m_join;
    TBaseBut *m_stop;
    TBaseBut *m_close;
};
