/*
 * Runs the batch conversion overlay: a table with one Row per text file. Each row moves from
 * Waiting through analysis to Ready, NoChapters or Failed, then through Converting to Done.
 * startNext schedules the jobs, keeping up to idealThreadCount running and starting analyses of
 * waiting rows before conversions of rows queued by convertAll. Results come back through
 * takeAnalysis, takeConversion and takeJoined, which set the row's state and call startNext again.
 * A job's progress and step text reach its row through percentOf and stepOf, which go through the
 * job runner's deliver. Table rows and m_rows share indices, and rows are only ever appended.
 */
#include "ui/BatchQueue.h"

#include "core/Settings.h"
#include "jobs/ConversionSummary.h"
#include "ui/BaseBut.h"
#include "ui/FlatProgressBar.h"
#include "ui/RuleSuggestionOffer.h"
#include "ui/UiLook.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

constexpr int titleBarHeight = 33;
constexpr int progressWidth = 110;

// A row's job shows its step and progress in the row; the outcome carries its final message.
class RowView final : public StatusView {
public:
    // Forwards a job's step text and percentage to two callbacks and ignores messages, memo lines,
    // the progress toggle and close, so a row shows only its step and its percentage.
    RowView(std::function<void(int)> percent, std::function<void(const QString &)> step)
        : m_percent(std::move(percent))
        , m_step(std::move(step))
    {
    }
    void Text(const QString &text) override { m_step(text); }
    void showMessage(const UserMessage &) override { }
    void PBShow(bool) override { }
    void Memo(const QString &) override { }
    void Close() override { }

protected:
    void showPercent(int percent) override { m_percent(percent); }

private:
    std::function<void(int)> m_percent;
    std::function<void(const QString &)> m_step;
};

// What an analysis job returns. suggestion is filled only when no chapters were found and the
// suggestion search offered at least one.
struct AnalysisOutcome {
    BatchAnalysis analysis;
    QString suggestion; // for a text without chapters: what the best suggestion would find
};

// The suffix test ignores case, so BOOK.TXT and a.Epub both count; isFile excludes directories.
bool isText(const QFileInfo &file)
{
    return file.isFile()
        && (file.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0
            || file.suffix().compare(QLatin1String("epub"), Qt::CaseInsensitive) == 0);
}

// Lists only the folder's own files, in name order, without descending into subfolders.
QStringList textsIn(const QString &folder)
{
    QStringList texts;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        if (isText(file))
            texts.append(file.absoluteFilePath());
    }
    return texts;
}

TBaseBut *queueButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new TBaseBut(parent, caption);
    button->setObjectName(name);
    button->setCaptionPixelSize(14);
    button->setFixedSize(96, 30);
    return button;
}

// Keeps the first line of a message, trimmed, for the state column; a message without a line break
// is kept whole.
QString firstLine(const QString &text) { return text.section(QLatin1Char('\n'), 0, 0).trimmed(); }

} // namespace

// A text whose conversion failed is tried again: what failed (a full disk, a converter) may
// have been mended since.
bool BatchQueue::convertible(const Row &row)
{
    // A row with a running job is never convertible. A failed row qualifies only when its analysis
    // was ready, so a failed analysis is never sent to conversion.
    return !row.job && (row.state == State::Ready || (row.state == State::Failed && row.analysis.ready));
}

namespace {

} // namespace

BatchQueue::BatchQueue(JobRunner &jobs, std::function<Workspace()> rules, std::function<BookSplit()> split,
                       QWidget *window)
    : AnchoredPanel(window, QMargins(1, titleBarHeight + 1, 1, 1))
    , m_jobs(jobs)
    , m_rules(std::move(rules))
    , m_split(std::move(split))
{
    setObjectName(QStringLiteral("BatchQueue"));
    auto *heading = new QLabel(QStringLiteral("批量转换"), this);
    heading->setFont(uiFont(18));
    heading->setStyleSheet(QStringLiteral("color: white;"));
    m_summary = new QLabel(this);
    m_summary->setFont(uiFont(13));
    m_summary->setStyleSheet(QStringLiteral("color: #B1ACAC;"));

    // There are six columns in the order of Column. Each column but the progress one holds a
    // QTableWidgetItem made in addTexts; the progress column holds a FlatProgressBar cell widget.
    m_table = new QTableWidget(0, 6, this);
    m_table->setObjectName(QStringLiteral("BatchRows"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("书名"), QStringLiteral("作者"), QStringLiteral("编码"),
                                        QStringLiteral("章节"), QStringLiteral("状态"), QStringLiteral("进度")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setFont(uiFont(13));
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(StateColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ProgressColumn, QHeaderView::Fixed);
    // The progress column is fixed at the bar's width plus 50 pixels.
    header->resizeSection(ProgressColumn, progressWidth + 50);
    m_table->setStyleSheet(
        QStringLiteral("QTableWidget { background: #1f1e1e; color: #E6E6E6; gridline-color: #3a3838; border: none; }"
                       "QTableWidget::item:selected { background: #0b5f94; }"
                       "QHeaderView::section { background: #3b3a3a; color: #B1ACAC; border: none; padding: 4px; }"));
    m_table->setToolTip(QStringLiteral("双击一行在工作区中打开，检查或修改后返回队列"));
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });

    m_overall = new FlatProgressBar(260, this);
    m_overall->setObjectName(QStringLiteral("BatchOverall"));
    m_overall->setFixedSize(320, 20);
    m_convertAll = queueButton(this, QStringLiteral("全部转换"), QStringLiteral("BatchConvertAll"));
    m_join = queueButton(this, QStringLiteral("合并为一本"), QStringLiteral("BatchJoin"));
    m_join->setToolTip(QStringLiteral("按队列顺序把全部文本合并成一本书：每个文本一章，自身分章的文本成为一卷"));
    m_stop = queueButton(this, QStringLiteral("停止"), QStringLiteral("BatchStop"));
    m_close = queueButton(this, QStringLiteral("关闭"), QStringLiteral("BatchClose"));
    connect(m_convertAll, &QAbstractButton::clicked, this, &BatchQueue::convertAll);
    connect(m_join, &QAbstractButton::clicked, this, &BatchQueue::joinAll);
    connect(m_stop, &QAbstractButton::clicked, this, &BatchQueue::stopConversions);
    // Closing the queue stops its jobs: the runner stops the jobs of a context that goes.
    connect(m_close, &QAbstractButton::clicked, this, &QObject::deleteLater);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addSpacing(16);
    top->addWidget(m_summary, 1);
    top->addWidget(m_close);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_overall);
    bottom->addStretch(1);
    bottom->addWidget(m_stop);
    bottom->addWidget(m_join);
    bottom->addWidget(m_convertAll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottom);
    updateOverall();
    show();
    raise();
}

QString BatchQueue::stateText(State state)
{
    switch (state) {
    case State::Waiting: return QStringLiteral("等待");
    case State::Analysing: return QStringLiteral("分析中");
    case State::Ready: return QStringLiteral("就绪");
    case State::NoChapters: return QStringLiteral("未找到章节");
    case State::Converting: return QStringLiteral("转换中");
    case State::Done: return QStringLiteral("完成");
    case State::Failed: return QStringLiteral("失败");
    }
    return {};
}

void BatchQueue::addTexts(const QStringList &paths)
{
    QStringList texts;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (file.isDir())
            texts += textsIn(file.absoluteFilePath());
        else if (isText(file))
            texts.append(file.absoluteFilePath());
    }
    // The rules are read once per call, so every text added together gets the same copy of them.
    const Workspace rules = m_rules();
    for (const QString &text : std::as_const(texts)) {
        // A path already queued is skipped, so adding the same folder twice adds nothing; the test
        // compares the exact absolute path strings.
        if (std::any_of(m_rows.cbegin(), m_rows.cend(), [&text](const Row &row) { return row.path == text; }))
            continue;
        Row row;
        row.path = text;
        row.rules = rules;
        // Until analysis reports a title, the row shows the file name without its last suffix; for
        // example, a.b.txt shows a.b.
        row.analysis.title = QFileInfo(text).completeBaseName();
        m_rows.push_back(std::move(row));
        m_table->insertRow(m_table->rowCount());
        const int at = m_table->rowCount() - 1;
        // The items are created before showRow, which sets text on item(at, column) and needs each
        // item to exist.
        for (int column = TitleColumn; column < ProgressColumn; ++column)
            m_table->setItem(at, column, new QTableWidgetItem);
        auto *bar = new FlatProgressBar(progressWidth);
        m_table->setCellWidget(at, ProgressColumn, bar);
        showRow(m_rows.size() - 1);
    }
    updateOverall();
    startNext();
}

bool BatchQueue::working() const { return runningJobs() > 0; }

int BatchQueue::runningJobs() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.job.has_value(); }));
}

void BatchQueue::startNext()
{
    // max keeps at least one job running, whatever idealThreadCount returns.
    const int limit = std::max(1, QThread::idealThreadCount());
    // Analyses come first: they are short, and they tell the user what the queue holds.
    while (runningJobs() < limit) {
        // idle(state, queued) builds a row test: no job running, the given state, and, when queued
        // is true, a mark from convertAll.
        const auto idle = [](State state, bool queued) {
            return [state, queued](const Row &row) {
                return !row.job && row.state == state && (!queued || row.queuedForConversion);
            };
        };
        auto next = std::find_if(m_rows.begin(), m_rows.end(), idle(State::Waiting, false));
        if (next != m_rows.end()) {
            analyse(size_t(next - m_rows.begin()));
            // continue checks the limit again after each start, since analyse sets the row's job
            // and runningJobs counts it.
            continue;
        }
        next = std::find_if(m_rows.begin(), m_rows.end(), idle(State::Ready, true));
        if (next == m_rows.end())
            break;
        convert(size_t(next - m_rows.begin()));
    }
    updateOverall();
}

void BatchQueue::analyse(size_t row)
{
    setState(row, State::Analysing);
    setRowPercent(row, 0);
    m_rows[row].job = m_jobs.start(
        JobRunner::Role::Background, this,
        [work = m_rows[row].rules, path = m_rows[row].path, percent = percentOf(row),
         step = stepOf(row)](const std::stop_token &stop) mutable {
            RowView view(percent, step);
            AnalysisOutcome outcome;
            outcome.analysis = analyseBatchText(work, path, view, stop);
            // For a text with no chapters, offeredSuggestions is asked for one suggestion. Its
            // caption and outcome become the row's detail as 建议：caption（outcome）.
            if (outcome.analysis.noChapters) {
                const QList<RuleSuggestion> found = offeredSuggestions(work, ReadKillZhang(work.settings), 1, stop);
                if (!found.isEmpty()) {
                    outcome.suggestion = QStringLiteral("建议：%1（%2）")
                                             .arg(suggestionCaption(found.first().rules, work.Parm.TXTPram),
                                                  suggestionOutcome(found.first().outline));
                }
            }
            return outcome;
        },
        [this, row](const AnalysisOutcome &outcome) { takeAnalysis(row, outcome.analysis, outcome.suggestion); },
        [this, row](const QString &what) {
            // A failed job frees a slot, so the row is marked Failed with the message and the
            // scheduler runs again.
            m_rows[row].job.reset();
            setState(row, State::Failed, what);
            startNext();
        });
}

void BatchQueue::takeAnalysis(size_t row, const BatchAnalysis &analysis, const QString &suggestion)
{
    Row &text = m_rows[row];
    text.job.reset();
    text.analysis = analysis;
    // ready wins over noChapters; a row that is neither is Failed with the first line of the
    // analysis message.
    if (analysis.ready)
        setState(row, State::Ready);
    else if (analysis.noChapters)
        setState(row, State::NoChapters, suggestion);
    else
        setState(row, State::Failed, firstLine(analysis.message));
    // From here on the row's bar is its conversion's.
    setRowPercent(row, 0);
    startNext();
}

void BatchQueue::convertAll()
{
    // Equal titles are told apart in the order of the rows, as the command line numbers them,
    // so that no book overwrites another of this queue.
    std::set<QString> taken;
    // A new run starts once the last one has ended; otherwise the rows join it.
    const bool running = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) {
        return row.queuedForConversion || row.state == State::Converting;
    });
    // Row::inRun marks the rows counted by the overall bar. When no row is queued or converting,
    // every old mark is cleared so the bar measures only the new run; otherwise old marks stay and
    // the new rows join them.
    for (Row &row : m_rows)
        row.inRun = row.inRun && running;
    // Titles already given to rows are reserved in case-folded form, so Book and book collide.
    for (const Row &row : m_rows) {
        if (!row.bookTitle.isEmpty())
            taken.insert(row.bookTitle.toCaseFolded());
    }
    for (size_t at = 0; at < m_rows.size(); ++at) {
        Row &row = m_rows[at];
        if (!convertible(row))
            continue;
        if (row.state == State::Failed)
            setState(at, State::Ready);
        row.queuedForConversion = true;
        row.inRun = true;
        row.files.clear();
        // A row that already has a book title keeps the one it was given before.
        if (!row.bookTitle.isEmpty())
            continue;
        QString title = row.analysis.title;
        // With two rows titled 书, the first keeps 书 and the second becomes 书 (2). A third becomes
        // 书 (3), because each chosen title is inserted into taken.
        for (int number = 2; taken.count(title.toCaseFolded()) > 0; ++number)
            title = QStringLiteral("%1 (%2)").arg(row.analysis.title).arg(number);
        taken.insert(title.toCaseFolded());
        row.bookTitle = title;
    }
    startNext();
}

std::vector<size_t> BatchQueue::joinableRows() const
{
    std::vector<size_t> rows;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        // Rows whose analysis ended ready or found no chapters can be joined.
        if (m_rows[row].state == State::Ready || m_rows[row].state == State::NoChapters)
            rows.push_back(row);
    }
    return rows;
}

void BatchQueue::joinAll()
{
    const std::vector<size_t> rows = joinableRows();
    // Joining needs at least two texts and no running job, since it marks every joined row
    // Converting at once.
    if (rows.size() < 2 || working())
        return;
    QStringList paths;
    for (const size_t row : rows) {
        paths.append(m_rows[row].path);
        m_rows[row].files.clear();
        setState(row, State::Converting, QStringLiteral("合并为一本"));
        setRowPercent(row, 0);
    }
    // Only the first row carries the job, so runningJobs counts the join as one. The book takes
    // that row's analysed title and author.
    const size_t first = rows.front();
    const Row &lead = m_rows[first];
    m_rows[first].job = m_jobs.start(
        JobRunner::Role::Workspace, this,
        [work = m_rules(), paths, title = lead.analysis.title, author = lead.analysis.author, split = m_split(),
         percent = percentOf(first), step = stepOf(first)](const std::stop_token &stop) {
            RowView view(percent, step);
            return convertJoinedTexts(work, paths, title, author, split, view, stop);
        },
        [this, rows](const MadeParts &made) { takeJoined(rows, made); },
        [this, rows](const QString &what) {
            // The job was held only by the first row, so only its job is cleared; every joined row
            // is marked Failed.
            m_rows[rows.front()].job.reset();
            for (const size_t row : rows)
                setState(row, State::Failed, what);
            startNext();
        });
    updateOverall();
}

void BatchQueue::takeJoined(const std::vector<size_t> &rows, const MadeParts &made)
{
    takeConversion(rows.front(), made);
    // The other texts went into the first one's book; a stopped join leaves them as they were.
    const bool stopped = made.failure == MakeBookResult::Failure::Cancelled;
    const Row &lead = m_rows[rows.front()];
    // The other rows copy the state and detail that takeConversion gave the lead. A stopped join
    // puts each back to Ready or NoChapters according to its analysis.
    for (auto row = rows.cbegin() + 1; row != rows.cend(); ++row) {
        if (stopped)
            setState(*row, m_rows[*row].analysis.ready ? State::Ready : State::NoChapters, QStringLiteral("已停止"));
        else
            setState(*row, lead.state, lead.detail);
        setRowPercent(*row, stopped ? 0 : 100);
    }
    updateOverall();
}

void BatchQueue::convert(size_t row)
{
    Row &text = m_rows[row];
    // The row is unqueued before its job starts, so startNext does not pick it again, and
    // convert-all can be enabled again once no row waits.
    text.queuedForConversion = false;
    setState(row, State::Converting);
    setRowPercent(row, 0);
    text.job = m_jobs.start(
        JobRunner::Role::Workspace, this,
        [work = text.rules, path = text.path, title = text.bookTitle, author = text.analysis.author, split = m_split(),
         percent = percentOf(row), step = stepOf(row)](const std::stop_token &stop) {
            RowView view(percent, step);
            return convertBatchText(work, path, title, author, split, view, stop);
        },
        [this, row](const MadeParts &made) { takeConversion(row, made); },
        [this, row](const QString &what) {
            m_rows[row].job.reset();
            setState(row, State::Failed, what);
            startNext();
        });
}

void BatchQueue::takeConversion(size_t row, const MadeParts &made)
{
    Row &text = m_rows[row];
    text.job.reset();
    // files is appended to, and convertAll and joinAll clear it first, so Done's detail counts
    // this conversion's books; for example, two made books give 2 个文件.
    text.files.append(madeBooks(made.books));
    switch (made.failure) {
    case MakeBookResult::Failure::None:
        setState(row, State::Done, QStringLiteral("%1 个文件").arg(text.files.size()));
        setRowPercent(row, 100);
        break;
    case MakeBookResult::Failure::Cancelled:
        // A stopped conversion leaves no half book; the text can be converted again.
        setState(row, State::Ready, QStringLiteral("已停止"));
        setRowPercent(row, 0);
        break;
    // Any other failure shows the first line of the message. The row can be converted again only
    // when its analysis was ready.
    default:
        setState(row, State::Failed, firstLine(made.message));
        setRowPercent(row, 0);
        break;
    }
    startNext();
}

void BatchQueue::stopConversions()
{
    for (Row &row : m_rows) {
        // Queued rows are unqueued so that startNext starts no more conversions. Only running
        // conversions, a join among them, are stopped; analyses go on.
        row.queuedForConversion = false;
        if (row.job && row.state == State::Converting)
            m_jobs.stop(*row.job);
    }
    updateOverall();
}

void BatchQueue::setState(size_t row, State state, const QString &detail)
{
    m_rows[row].state = state;
    m_rows[row].detail = detail;
    showRow(row);
    updateOverall();
}

std::function<void(int)> BatchQueue::percentOf(size_t row)
{
    // Runs on the job's thread. It captures a QPointer and the runner instead of this, and hands
    // the update to deliver together with that pointer.
    return [self = QPointer<BatchQueue>(this), jobs = &m_jobs, row](int value) {
        jobs->deliver(self, [self, row, value] { self->setRowPercent(row, value); });
    };
}

std::function<void(const QString &)> BatchQueue::stepOf(size_t row)
{
    return [self = QPointer<BatchQueue>(this), jobs = &m_jobs, row](const QString &step) {
        jobs->deliver(self, [self, row, step] {
            // A step that arrives after the job has finished is dropped, so it cannot overwrite
            // the final detail, such as 已停止 or a failure message.
            if (self->m_rows[row].job)
                self->setState(row, self->m_rows[row].state, step);
        });
    };
}

void BatchQueue::setRowPercent(size_t row, int percent)
{
    m_rows[row].percent = percent;
    // Only rows in the current run move the overall bar; outside the run, an analysis's percentage
    // updates just the row's own bar.
    if (m_rows[row].inRun)
        updateOverall();
    // When the cell holds no progress bar, qobject_cast gives null and the value is only stored.
    if (auto *bar = qobject_cast<FlatProgressBar *>(m_table->cellWidget(int(row), ProgressColumn)))
        bar->setValue(percent);
}

void BatchQueue::showRow(size_t row)
{
    const Row &text = m_rows[row];
    const int at = int(row);
    const auto set = [this, at](Column column, const QString &value) { m_table->item(at, column)->setText(value); };
    set(TitleColumn, text.bookTitle.isEmpty() ? text.analysis.title : text.bookTitle);
    set(AuthorColumn, text.analysis.author);
    set(EncodingColumn, text.analysis.encoding);
    set(ChaptersColumn, text.analysis.ready ? QString::number(text.analysis.chapters) : QString());
    const QString state = stateText(text.state);
    set(StateColumn, text.detail.isEmpty() ? state : QStringLiteral("%1：%2").arg(state, text.detail));
    // Failed rows are red, NoChapters amber and Done green; every other state uses the table's
    // normal text colour.
    const QColor colour = text.state == State::Failed ? QColor(0xffD83B3Bu)
        : text.state == State::NoChapters             ? QColor(0xffE0A030u)
        : text.state == State::Done                   ? QColor(0xff5FBF6Au)
                                                      : QColor(0xffE6E6E6u);
    m_table->item(at, StateColumn)->setForeground(colour);
    m_table->item(at, TitleColumn)->setToolTip(QDir::toNativeSeparators(text.path));
    // Once books have been made, the state tooltip lists their files one per line instead of the
    // detail.
    m_table->item(at, StateColumn)->setToolTip(text.files.isEmpty() ? text.detail : text.files.join(QLatin1Char('\n')));
}

void BatchQueue::updateOverall()
{
    int done = 0;
    int ready = 0;
    int inRun = 0;
    int runRows = 0;
    int runPercent = 0;
    bool anyConvertible = false;
    for (const Row &row : m_rows) {
        anyConvertible = anyConvertible || convertible(row);
        done += row.state == State::Done ? 1 : 0;
        ready += row.state == State::Ready ? 1 : 0;
        // This local inRun counts rows queued or converting and enables the stop button; it
        // differs from Row::inRun, which marks the rows counted by the overall bar.
        inRun += row.queuedForConversion || row.state == State::Converting ? 1 : 0;
        if (row.inRun) {
            ++runRows;
            // Three rows in the run, one Done, one Converting at 40 and one Failed, give (100 + 40
            // + 0) / 3 = 46 by integer division.
            runPercent += row.state == State::Done ? 100 : row.state == State::Converting ? row.percent : 0;
        }
    }
    m_summary->setText(QStringLiteral("共 %1 本 · 就绪 %2 · 完成 %3").arg(m_rows.size()).arg(ready).arg(done));
    // The run's share made: a stopped or failed row counts as not made.
    m_overall->setValue(runRows == 0 ? 0 : runPercent / runRows);
    m_join->setEnabled(joinableRows().size() > 1 && !working());
    // Convert-all is enabled only when some row is convertible and no row still waits in the
    // queue.
    m_convertAll->setEnabled(anyConvertible && std::none_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) {
                                 return row.queuedForConversion;
                             }));
    m_stop->setEnabled(inRun > 0);
}

void BatchQueue::openRow(int row)
{
    // A row with a running job cannot be opened, and no row can be opened while a workspace job
    // runs, since opening hands the path on through openRequested.
    if (row < 0 || size_t(row) >= m_rows.size() || m_rows[size_t(row)].job || m_jobs.busy(JobRunner::Role::Workspace))
        return;
    m_openedRow = size_t(row);
    hide();
    QWidget *window = parentWidget();
    auto *back = new TBaseBut(window, QStringLiteral("返回队列"));
    back->setObjectName(QStringLiteral("BatchReturn"));
    back->setCaptionPixelSize(14);
    back->setFixedSize(96, 30);
    // The return button is a child of the window, not of this hidden panel. It sits 24 pixels from
    // the right edge and 40 pixels above the bottom, and it is deleted together with the queue.
    back->move(window->width() - back->width() - 24, window->height() - back->height() - 40);
    back->show();
    back->raise();
    connect(back, &QAbstractButton::clicked, this, &BatchQueue::returnToQueue);
    connect(this, &QObject::destroyed, back, &QObject::deleteLater);
    emit openRequested(m_rows[size_t(row)].path);
}

void BatchQueue::returnToQueue()
{
    // Found by object name among the window's direct children, which matches the button made in
    // openRow.
    if (QWidget *back = parentWidget()->findChild<QWidget *>(QStringLiteral("BatchReturn"), Qt::FindDirectChildrenOnly))
        back->deleteLater();
    show();
    raise();
    // The rules may have been fixed for this text in the workspace: it is analysed with them.
    if (m_openedRow && !m_rows[*m_openedRow].job) {
        m_rows[*m_openedRow].rules = m_rules();
        // Setting Waiting makes startNext analyse the row again with the new rules, and clearing
        // bookTitle lets convertAll give it a fresh title.
        setState(*m_openedRow, State::Waiting);
        m_rows[*m_openedRow].bookTitle.clear();
    }
    m_openedRow.reset();
    startNext();
}

void BatchQueue::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xff2b2929u));
}
