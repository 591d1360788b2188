/*
 * Runs the advertisement side panel. showImport fills the removed list from the import's changes,
 * then starts a background search for recurring lines. Each search gets a generation number, so
 * results for an earlier book are dropped. Checking a suggestion enables the remove button.
 * removeChecked cleans a copy of the workspace with the checked rules on the workspace job role.
 * It then moves the cleaned lines back, appends the new removals and asks the frame to show the
 * edited book. The rule text stored under ruleRole in each item is the only link between a
 * suggestion and what gets removed.
 */
#include "ui/AdReviewPanel.h"

#include "adfilter/AdCleaner.h"
#include "core/BookSearch.h"
#include "core/StatusView.h"
#include "ui/BoxMain.h"
#include "ui/IconButton.h"
#include "ui/UiLook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int ruleRole = Qt::UserRole;

const QString listChecks = QStringLiteral(
    "QListWidget::indicator { width: 13px; height: 13px; border: 1px solid #8a8585; border-radius: 2px;"
    "  background: #4a4545; }"
    "QListWidget::indicator:checked { background: #037dd3; border-color: #7fc1ff; }");

// chapterAt takes the change's zero-based line index; a line before the first chapter has no
// chapter and is shown as before the text. The line column is one-based, and CRLF inside a removed
// span becomes a visible separator so the row stays on one line.
QTreeWidgetItem *removedItem(const ADParm &change, const ChapterLocator &chapters)
{
    const Chapter *chapter = chapters.chapterAt(int(change.index));
    QString removed = change.ADstr;
    removed.replace(QLatin1String("\r\n"), QStringLiteral(" ／ "));
    auto *item = new QTreeWidgetItem(
        {chapter ? chapter->item : QStringLiteral("（正文前）"), QString::number(change.index + 1), removed});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(2, QStringLiteral("原文：%1\n新文：%2").arg(change.Oldstr, change.NewStr));
    return item;
}

} // namespace

AdReviewPanel::AdReviewPanel(Workspace &workspace, JobRunner &jobs, TFBoxMain &frame, QWidget *window)
    : SidePanel(frame, window)
    , m_workspace(workspace)
    , m_jobs(jobs)
    , m_frame(frame)
    , m_removedLabel(new QLabel(this))
    , m_removedList(new QTreeWidget(this))
    , m_suggestionLabel(new QLabel(this))
    , m_suggestionList(new QListWidget(this))
    , m_removeButton(new QPushButton(QStringLiteral("删除选中的广告"), this))
{
    setObjectName(QStringLiteral("AdReviewPanel"));
    // Appends to whatever style sheet SidePanel already set, rather than replacing it.
    setStyleSheet(styleSheet() + listChecks);

    auto *title = new QLabel(QStringLiteral("广告"), this);
    title->setFont(uiFont(15));
    auto *close = new IconButton(QStringLiteral("close"), 14, this);
    close->setObjectName(QStringLiteral("AdReviewClose"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setFixedSize(28, 28);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close);

    m_removedLabel->setObjectName(QStringLiteral("RemovedAdsLabel"));
    m_removedList->setObjectName(QStringLiteral("RemovedAdsList"));
    m_removedList->setHeaderLabels({QStringLiteral("章节"), QStringLiteral("行"), QStringLiteral("删除的文字")});
    m_removedList->setRootIsDecorated(false);
    m_removedList->setUniformRowHeights(true);
    m_removedList->header()->resizeSection(0, 110);
    m_removedList->header()->resizeSection(1, 58);
    m_removedList->header()->setStretchLastSection(true);

    m_suggestionLabel->setObjectName(QStringLiteral("AdSuggestionLabel"));
    m_suggestionLabel->setWordWrap(true);
    m_suggestionList->setObjectName(QStringLiteral("AdSuggestionList"));
    m_removeButton->setObjectName(QStringLiteral("RemoveCheckedAds"));
    m_removeButton->setCursor(Qt::PointingHandCursor);
    m_removeButton->setEnabled(false);
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch(1);
    removeRow->addWidget(m_removeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 10, 12);
    layout->setSpacing(8);
    layout->addLayout(titleRow);
    layout->addWidget(m_removedLabel);
    layout->addWidget(m_removedList, 3);
    layout->addWidget(m_suggestionLabel);
    layout->addWidget(m_suggestionList, 2);
    layout->addLayout(removeRow);
    // Both labels get their texts before any book is shown: zero removed, and the caption for no
    // suggestions.
    showRemovedCount();
    showSuggestions({});

    connect(close, &QAbstractButton::clicked, this, &QWidget::hide);
    connect(m_removeButton, &QAbstractButton::clicked, this, &AdReviewPanel::removeChecked);
    // Scans every row, since a change to one item cannot tell whether another is still checked.
    connect(m_suggestionList, &QListWidget::itemChanged, this, [this] {
        bool any = false;
        for (int row = 0; row < m_suggestionList->count(); ++row)
            any = any || m_suggestionList->item(row)->checkState() == Qt::Checked;
        m_removeButton->setEnabled(any);
    });
}

void AdReviewPanel::showImport(const TADParm &removed)
{
    m_removedList->clear();
    addRemoved(removed);
    findSuggestions();
}

void AdReviewPanel::addRemoved(const TADParm &removed)
{
    const ChapterLocator chapters(m_workspace.BookJson);
    QList<QTreeWidgetItem *> items;
    items.reserve(removed.size());
    for (const ADParm &change : removed)
        items.append(removedItem(change, chapters));
    m_removedList->addTopLevelItems(items);
    showRemovedCount();
}

void AdReviewPanel::showRemovedCount()
{
    m_removedLabel->setText(QStringLiteral("已删除 %1 处广告").arg(m_removedList->topLevelItemCount()));
}

void AdReviewPanel::findSuggestions()
{
    // Incrementing first makes any result of an older search fail the generation test below, even
    // when stopping that search comes too late.
    const quint64 generation = ++m_generation;
    if (m_search)
        m_jobs.stop(*m_search);
    showSuggestions({});
    m_search = m_jobs.start(
        JobRunner::Role::Background, this,
        [lines = m_workspace.TxtLines](const std::stop_token &stop) {
            QList<AdSuggestion> found = suggestAdRules(lines, stop);
            // A stopped search returns nullopt, which the completion handler ignores.
            return stop.stop_requested() ? std::nullopt : std::optional(std::move(found));
        },
        [this, generation](std::optional<QList<AdSuggestion>> &found) {
            // An old generation leaves m_search alone, since it then holds the newer search's id.
            if (generation != m_generation || !found)
                return;
            m_search.reset();
            showSuggestions(*found);
            // The panel opens itself only when there is something to check; suggestionsShown is
            // emitted either way.
            if (!found->isEmpty())
                open();
            emit suggestionsShown();
        });
}

void AdReviewPanel::showSuggestions(const QList<AdSuggestion> &suggestions)
{
    // itemChanged is blocked while the items are built, so setCheckState does not run the enable
    // scan once per item. The button is then disabled, since every new item starts unchecked.
    const QSignalBlocker quiet(m_suggestionList);
    m_suggestionList->clear();
    for (const AdSuggestion &suggestion : suggestions) {
        auto *item = new QListWidgetItem(QStringLiteral("%1 次　%2").arg(suggestion.count).arg(suggestion.example),
                                         m_suggestionList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(ruleRole, suggestion.rule);
        item->setToolTip(QStringLiteral("第 %1 行\n规则：%2").arg(suggestion.line + 1).arg(suggestion.rule));
    }
    showSuggestionCount();
    m_removeButton->setEnabled(false);
}

void AdReviewPanel::showSuggestionCount()
{
    const int count = m_suggestionList->count();
    m_suggestionLabel->setText(count ? QStringLiteral("发现 %1 处疑似广告").arg(count)
                                     : QStringLiteral("没有发现疑似广告"));
}

void AdReviewPanel::removeChecked()
{
    QStringList rules;
    for (int row = 0; row < m_suggestionList->count(); ++row) {
        const QListWidgetItem *item = m_suggestionList->item(row);
        if (item->checkState() == Qt::Checked)
            rules.append(item->data(ruleRole).toString());
    }
    // Nothing happens when no rule is checked or while the frame reports busy.
    if (rules.isEmpty() || m_frame.busy())
        return;
    struct Cleaned {
        TextLines lines;
        TADParm changes;
    };
    m_removeButton->setEnabled(false);
    // The job cleans a copy; the book takes it, as one edit, when it has ended.
    m_jobs.start(
        JobRunner::Role::Workspace, this,
        [snapshot = m_workspace, rules](const std::stop_token &stop) mutable {
            NullStatusView quiet;
            TADParm changes = CleanLines(snapshot, rules, quiet, true, stop);
            // A stopped clean returns nullopt, and the completion handler then leaves the book
            // untouched.
            if (stop.stop_requested())
                return std::optional<Cleaned>();
            return std::optional(Cleaned{snapshot.TxtLines, std::move(changes)});
        },
        [this, rules](std::optional<Cleaned> &done) {
            if (!done)
                return;
            // The list may have been made again meanwhile: the applied rules go by their text.
            for (int row = m_suggestionList->count() - 1; row >= 0; --row) {
                // Rows are walked from the end, so taking one out does not shift the rows still to
                // be visited.
                if (rules.contains(m_suggestionList->item(row)->data(ruleRole).toString()))
                    delete m_suggestionList->takeItem(row);
            }
            showSuggestionCount();
            // When nothing was changed, the checked suggestions still leave the list, but the book
            // and the removed list stay as they were.
            if (done->changes.isEmpty())
                return;
            // The cleaned lines replace the workspace's lines in one assignment, and the new
            // removals are appended below the import's.
            m_workspace.TxtLines = std::move(done->lines);
            addRemoved(done->changes);
            m_frame.showEditedBook();
        });
}
