/*
 * Three flows run over the book. A search hands copies of the lines and the book to a background
 * job that scans 2000 lines at a time, sends at most listedMatchLimit matches back in batches and
 * only counts the rest; a generation number turns the batches and results of a dropped search into
 * no-ops. Replacing one match edits its line and relists only that line. Replace-all and the rules
 * run on copies in a workspace job, and the result is installed only if the book's revision is
 * unchanged. A rule added by replace-all follows that replacement's undo and redo.
 */
#include "ui/FindReplacePanel.h"

#include "core/BookSearch.h"
#include "core/Settings.h"
#include "text/TextDecoder.h"
#include "ui/BoxMain.h"
#include "ui/FileDialogs.h"
#include "ui/IconButton.h"
#include "ui/UiLook.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <numeric>
#include <variant>

namespace {

// Lines a search job looks through before it hands its matches over.
constexpr int searchBlock = 2000;

// Column 0 of each match row keeps the 0-based line, the match start and the match length;
// choosing, replacing and relisting read them back.
enum MatchRole {
    LineRole = Qt::UserRole,
    StartRole,
    LengthRole
};

QPushButton *panelButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    // Tab-only focus keeps a click on a button from taking focus away from the find field.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QTreeWidgetItem *matchItem(const BookMatch &match)
{
    auto *item = new QTreeWidgetItem({match.chapter.isEmpty() ? QStringLiteral("（正文前）") : match.chapter,
                                      QString::number(match.line + 1), match.excerpt});
    item->setData(0, LineRole, match.line);
    item->setData(0, StartRole, match.match.start);
    item->setData(0, LengthRole, match.match.length);
    item->setToolTip(0, match.chapter);
    item->setToolTip(2, match.excerpt);
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString ruleCaption(const ReplaceRule &rule)
{
    return rule.find + QStringLiteral("  →  ") + (rule.replace.isEmpty() ? QStringLiteral("（删除）") : rule.replace);
}

} // namespace

FindReplacePanel::FindReplacePanel(Workspace &workspace, JobRunner &jobs, TFBoxMain &frame, QWidget *window)
    : SidePanel(frame, window)
    , m_workspace(workspace)
    , m_jobs(jobs)
    , m_frame(frame)
    , m_window(window)
    , m_findEdit(new QLineEdit(this))
    , m_replaceEdit(new QLineEdit(this))
    , m_expressionBox(new QCheckBox(QStringLiteral("正则表达式"), this))
    , m_findButton(panelButton(QStringLiteral("FindStart"), QStringLiteral("查找"), this))
    , m_replaceButton(panelButton(QStringLiteral("ReplaceOne"), QStringLiteral("替换"), this))
    , m_replaceAllButton(panelButton(QStringLiteral("ReplaceAll"), QStringLiteral("全部替换"), this))
    , m_status(new QLabel(this))
    , m_matchList(new QTreeWidget(this))
    , m_ruleList(new QListWidget(this))
{
    setObjectName(QStringLiteral("FindReplacePanel"));

    auto *title = new QLabel(QStringLiteral("查找和替换"), this);
    title->setFont(uiFont(15));
    auto *close = new IconButton(QStringLiteral("close"), 14, this);
    close->setObjectName(QStringLiteral("FindClose"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setFixedSize(28, 28);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    titleRow->addWidget(close);

    m_findEdit->setObjectName(QStringLiteral("FindText"));
    m_findEdit->setPlaceholderText(QStringLiteral("查找的文字或表达式"));
    m_replaceEdit->setObjectName(QStringLiteral("ReplaceText"));
    m_replaceEdit->setPlaceholderText(QStringLiteral("替换为（留空即删除，表达式可用 $1…$9）"));
    m_expressionBox->setObjectName(QStringLiteral("FindExpression"));
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("查找"), this), 0, 0);
    fields->addWidget(m_findEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("替换为"), this), 1, 0);
    fields->addWidget(m_replaceEdit, 1, 1);
    fields->addWidget(m_expressionBox, 2, 1);

    auto *actions = new QHBoxLayout;
    actions->addWidget(m_findButton);
    actions->addWidget(m_replaceButton);
    actions->addWidget(m_replaceAllButton);
    actions->addStretch(1);

    m_status->setObjectName(QStringLiteral("FindStatus"));
    m_status->setWordWrap(true);
    m_matchList->setObjectName(QStringLiteral("MatchList"));
    m_matchList->setHeaderLabels({QStringLiteral("章节"), QStringLiteral("行"), QStringLiteral("内容")});
    m_matchList->setRootIsDecorated(false);
    m_matchList->setUniformRowHeights(true);
    m_matchList->header()->resizeSection(0, 110);
    m_matchList->header()->resizeSection(1, 58);
    m_matchList->header()->setStretchLastSection(true);

    auto *loadButton = panelButton(QStringLiteral("LoadRules"), QStringLiteral("载入规则…"), this);
    auto *saveButton = panelButton(QStringLiteral("SaveRules"), QStringLiteral("保存规则…"), this);
    auto *applyButton = panelButton(QStringLiteral("ApplyRules"), QStringLiteral("应用规则"), this);
    auto *ruleRow = new QHBoxLayout;
    ruleRow->addWidget(new QLabel(QStringLiteral("替换规则"), this), 1);
    ruleRow->addWidget(loadButton);
    ruleRow->addWidget(saveButton);
    ruleRow->addWidget(applyButton);
    m_ruleList->setObjectName(QStringLiteral("RuleList"));
    m_ruleList->setFixedHeight(110);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 10, 12);
    layout->setSpacing(8);
    layout->addLayout(titleRow);
    layout->addLayout(fields);
    layout->addLayout(actions);
    layout->addWidget(m_status);
    layout->addWidget(m_matchList, 1);
    layout->addLayout(ruleRow);
    layout->addWidget(m_ruleList);

    connect(close, &QAbstractButton::clicked, this, [this] {
        // The search stops before the panel hides, so no job keeps filling a hidden list.
        stopSearch();
        hide();
    });
    connect(m_findEdit, &QLineEdit::returnPressed, this, &FindReplacePanel::search);
    connect(m_findButton, &QAbstractButton::clicked, this, &FindReplacePanel::search);
    connect(m_replaceButton, &QAbstractButton::clicked, this, &FindReplacePanel::replaceCurrent);
    connect(m_replaceAllButton, &QAbstractButton::clicked, this, &FindReplacePanel::replaceAll);
    // Both moving the current row and activating a row send the match to the preview.
    connect(m_matchList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { chooseMatch(item); });
    connect(m_matchList, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { chooseMatch(item); });
    connect(m_ruleList, &QListWidget::currentRowChanged, this, &FindReplacePanel::ruleChosen);
    connect(loadButton, &QAbstractButton::clicked, this, [this] {
        openAnyFileDialog(m_window, QStringLiteral("载入替换规则"), m_workspace.Parm.BookPram.WorkDir,
                          [this](const QString &path) { loadRules(path); });
    });
    connect(saveButton, &QAbstractButton::clicked, this, [this] {
        saveFileDialog(m_window, QStringLiteral("保存替换规则"), m_workspace.Parm.BookPram.WorkDir,
                       [this](const QString &path) { saveRules(path); });
    });
    connect(applyButton, &QAbstractButton::clicked, this, &FindReplacePanel::applyRules);
    // Both signals mean the book may have changed: the added rule follows an undo or redo, and a
    // visible list is refreshed.
    connect(&m_frame, &TFBoxMain::treeRebuilt, this, &FindReplacePanel::bookChanged);
    connect(&m_frame, &TFBoxMain::jobFinished, this, &FindReplacePanel::bookChanged);
}

void FindReplacePanel::open()
{
    SidePanel::open();
    m_findEdit->setFocus();
    m_findEdit->selectAll();
}

void FindReplacePanel::tell(const QString &text) { m_status->setText(text); }

std::optional<ReplaceRule> FindReplacePanel::fieldRule()
{
    // makeReplaceRule yields either a rule or an error text; on an error, the text goes to the
    // status line and no rule comes back.
    auto made = makeReplaceRule(m_findEdit->text(), m_replaceEdit->text(), m_expressionBox->isChecked());
    if (const QString *error = std::get_if<QString>(&made)) {
        tell(*error);
        return std::nullopt;
    }
    return std::get<ReplaceRule>(std::move(made));
}

void FindReplacePanel::stopSearch()
{
    // The generation moves first, so batches and end reports the old job has already queued see a
    // different number and are dropped.
    ++m_generation;
    if (m_search)
        m_jobs.stop(*m_search);
    m_search.reset();
}

void FindReplacePanel::search()
{
    stopSearch();
    // These are cleared before the fields are checked, so a bad field or an empty book leaves an
    // empty list and nothing to replace.
    m_replaced.reset();
    m_matchList->clear();
    m_listed.reset();
    const std::optional<ReplaceRule> rule = fieldRule();
    if (!rule)
        return;
    if (m_workspace.TxtLines.isEmpty())
        return tell(QStringLiteral("还没有导入小说"));
    m_listed = rule;
    m_searchedLines = m_workspace.TxtLines;
    m_searchedBook = m_workspace.BookJson;
    tell(QStringLiteral("正在查找…"));
    const quint64 generation = m_generation;
    QPointer<FindReplacePanel> self(this);
    // The lines and the book are implicitly shared: the job's copies cost nothing.
    m_search = m_jobs.start(
        JobRunner::Role::Background, this,
        [self, jobs = &m_jobs, generation, rule = *rule, lines = m_workspace.TxtLines,
         book = m_workspace.BookJson](const std::stop_token &stop) {
            const ChapterLocator chapters(book);
            qsizetype total = 0;
            // The stop request is checked once per block, so a stopped job ends after its current
            // block.
            for (int from = 0; from < lines.size() && !stop.stop_requested(); from += searchBlock) {
                // Past the limit a block is only counted, without making BookMatch entries.
                // Example: with 4900 listed, a block of 300 matches lists 100 and total becomes
                // 5200, so every later block takes this branch.
                if (total >= listedMatchLimit) {
                    for (int i = from; i < std::min(int(lines.size()), from + searchBlock); ++i)
                        total += findRuleMatches(rule, lines[i]).size();
                    continue;
                }
                QList<BookMatch> found = findInBook(rule, lines, chapters, from, from + searchBlock);
                const qsizetype listed = std::min(found.size(), listedMatchLimit - total);
                total += found.size();
                found.resize(listed);
                if (!found.isEmpty()) {
                    // Each batch goes through deliver and is added only if its generation is still
                    // the current one.
                    jobs->deliver(self, [self, generation, found] {
                        if (self->m_generation == generation)
                            self->addMatches(found);
                    });
                }
            }
            return total;
        },
        [this, generation](qsizetype total) {
            if (generation == m_generation)
                endSearch(total);
        });
}

void FindReplacePanel::addMatches(const QList<BookMatch> &matches)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(matches.size());
    for (const BookMatch &match : matches)
        items.append(matchItem(match));
    // The batch goes into the list in one call, and the status counts the rows listed so far.
    m_matchList->addTopLevelItems(items);
    tell(QStringLiteral("正在查找… 已找到 %1 处").arg(m_matchList->topLevelItemCount()));
}

void FindReplacePanel::endSearch(qsizetype total)
{
    m_search.reset();
    // A set m_replaced means this search follows a replace-all: the report gives the replaced
    // count and the matches left, then clears it. A total above the row count means the list
    // stopped at listedMatchLimit.
    if (m_replaced)
        tell(QStringLiteral("已替换 %1 处，还有 %2 处").arg(*std::exchange(m_replaced, std::nullopt)).arg(total));
    else if (total == 0)
        tell(QStringLiteral("没有找到"));
    else if (total > m_matchList->topLevelItemCount())
        tell(QStringLiteral("共找到 %1 处，列出前 %2 处").arg(total).arg(m_matchList->topLevelItemCount()));
    else
        tell(QStringLiteral("共找到 %1 处").arg(total));
    emit searchFinished();
}

void FindReplacePanel::chooseMatch(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The line is checked against the current lines, which may have become fewer since the match
    // was listed.
    const int line = item->data(0, LineRole).toInt();
    if (line >= m_workspace.TxtLines.size())
        return;
    const QStringView text = m_workspace.TxtLines[line];
    const qsizetype start = item->data(0, StartRole).toLongLong();
    const QString matched = text.mid(start, item->data(0, LengthRole).toLongLong()).toString();
    // The page knows the line's text, not where in it the match began.
    int before = 0;
    // Counts the occurrences of the matched text that begin before the match, each search starting
    // after the previous occurrence. Example: in "abab ab" with the match at 5, "ab" is found at 0
    // and 2, so before is 2.
    for (qsizetype at = text.indexOf(matched); at >= 0 && at < start; at = text.indexOf(matched, at + matched.size()))
        ++before;
    emit matchChosen(line, matched, before);
}

void FindReplacePanel::replaceCurrent()
{
    QTreeWidgetItem *item = m_matchList->currentItem();
    // This needs a current row, a listed rule and an idle frame; otherwise nothing happens.
    if (!item || !m_listed || m_frame.busy())
        return;
    const std::optional<ReplaceRule> rule = fieldRule();
    if (!rule)
        return;
    // Only the find text must equal the listed one, so the replacement text may change after the
    // search.
    if (rule->find != m_listed->find)
        return tell(QStringLiteral("查找的内容改了，请先重新查找"));
    const int line = item->data(0, LineRole).toInt();
    const RuleMatch match{item->data(0, StartRole).toLongLong(), item->data(0, LengthRole).toLongLong()};
    // When replaceMatchAt gives no text, or the line is past the end, the match is reported as
    // changed.
    const std::optional<QString> replaced = line < m_workspace.TxtLines.size()
        ? replaceMatchAt(*rule, m_workspace.TxtLines[line], match)
        : std::nullopt;
    if (!replaced)
        return tell(QStringLiteral("这一处已经改变，请重新查找"));
    m_workspace.TxtLines.replace(line, *replaced);
    // Refreshing the searched copies makes bookChanged treat the list as current, so it does not
    // search the whole book again.
    m_searchedLines = m_workspace.TxtLines;
    m_searchedBook = m_workspace.BookJson;
    m_frame.showEditedBook();
    relistLine(line, m_matchList->indexOfTopLevelItem(item));
    tell(QStringLiteral("已替换 1 处"));
}

void FindReplacePanel::relistLine(int line, int at)
{
    // Rows of one line are adjacent, so walking back from at finds the line's first row, and every
    // row of the line is removed from there.
    const auto lineOf = [this](int row) { return m_matchList->topLevelItem(row)->data(0, LineRole).toInt(); };
    int first = at;
    while (first > 0 && lineOf(first - 1) == line)
        --first;
    while (first < m_matchList->topLevelItemCount() && lineOf(first) == line)
        delete m_matchList->takeTopLevelItem(first);
    const QStringView text = m_workspace.TxtLines[line];
    const Chapter *chapter = ChapterLocator(m_workspace.BookJson).chapterAt(line);
    QList<QTreeWidgetItem *> items;
    // The line is searched again with the listed rule, so rows whose offsets moved with the
    // replacement get their new positions.
    for (const RuleMatch &match : findRuleMatches(*m_listed, text))
        items.append(matchItem({line, match, chapter ? chapter->item : QString(), matchExcerpt(text, match)}));
    m_matchList->insertTopLevelItems(first, items);
    // The next match is the one after the replaced one, wherever the replacement left it.
    const int next = std::min(at, m_matchList->topLevelItemCount() - 1);
    if (next >= 0)
        m_matchList->setCurrentItem(m_matchList->topLevelItem(next));
}

void FindReplacePanel::replaceAll()
{
    // The rule is offered to the rules list only when it is not there already.
    if (const std::optional<ReplaceRule> rule = fieldRule())
        replaceWith({*rule}, rule->find, findRule(*rule) < 0 ? rule : std::nullopt);
}

void FindReplacePanel::applyRules()
{
    if (m_rules.isEmpty())
        return tell(QStringLiteral("没有替换规则"));
    replaceWith(m_rules, QStringLiteral("%1 条规则").arg(m_rules.size()));
}

void FindReplacePanel::replaceWith(const QList<ReplaceRule> &rules, const QString &what,
                                   const std::optional<ReplaceRule> &newRule)
{
    // A busy frame or an empty book returns silently and leaves the status unchanged.
    if (m_frame.busy() || m_workspace.TxtLines.isEmpty())
        return;
    stopSearch();
    tell(QStringLiteral("正在替换 %1…").arg(what));
    struct Replaced {
        TextLines lines;
        Book book;
        qsizetype count = 0;
        bool stopped = false;
        QString failures; // the rules that gave up on a line
    };
    // The job replaces in copies; the book takes them, as one edit, when it has ended.
    m_jobs.start(
        JobRunner::Role::Workspace, this,
        [rules, lines = m_workspace.TxtLines, book = m_workspace.BookJson](const std::stop_token &stop) mutable {
            // The lambda is mutable and received the lines and the book by value, so replaceInBook
            // edits the job's own copies.
            QList<ReplaceRuleFailure> failures;
            // The counts replaceInBook returns are summed into the one total the report shows.
            const QList<qsizetype> counts = replaceInBook(rules, lines, book, stop, &failures);
            QStringList failureTexts;
            for (const ReplaceRuleFailure &failure : failures)
                failureTexts.append(replaceRuleFailureText(rules, failure));
            return Replaced{std::move(lines), std::move(book),
                            std::accumulate(counts.cbegin(), counts.cend(), qsizetype(0)), stop.stop_requested(),
                            failureTexts.join(QLatin1Char('\n'))};
        },
        [this, revision = m_workspace.revision, before = m_workspace.TxtLines, newRule](Replaced &done) {
            // revision and before were taken when the job started: revision detects edits made
            // meanwhile, and before is the state the added rule remembers. A stopped job changes
            // nothing.
            if (done.stopped)
                return;
            if (revision != m_workspace.revision)
                return tell(QStringLiteral("替换期间书已改动，这次替换没有生效，请重新替换"));
            // A rule that gave up is an error the user must see, whatever else was replaced.
            const QString failures = done.failures.isEmpty() ? QString() : done.failures + QLatin1Char('\n');
            // When nothing was replaced, no edit is made and no rule is added, but any failures
            // are still shown.
            if (done.count == 0)
                return tell(failures + QStringLiteral("没有可替换的内容"));
            m_workspace.TxtLines = std::move(done.lines);
            m_workspace.BookJson = std::move(done.book);
            if (newRule) {
                addRule(*newRule);
                m_addedRule = AddedRule{*newRule, before, m_workspace.TxtLines};
            }
            // search resets m_replaced, so the count is set after it. When the new search started
            // and no rule failed, endSearch reports the count together with the matches left;
            // otherwise the report is made here.
            search();
            if (m_search && failures.isEmpty())
                m_replaced = done.count;
            else
                tell(failures + QStringLiteral("已替换 %1 处").arg(done.count));
            m_frame.showEditedBook();
        });
}

void FindReplacePanel::addRule(const ReplaceRule &rule)
{
    // A rule with the same find and replace text is not added twice.
    if (findRule(rule) < 0) {
        m_rules.append(rule);
        showRules();
    }
}

qsizetype FindReplacePanel::findRule(const ReplaceRule &rule) const
{
    for (qsizetype at = 0; at < m_rules.size(); ++at) {
        if (m_rules[at].find == rule.find && m_rules[at].replace == rule.replace)
            return at;
    }
    return -1;
}

void FindReplacePanel::followAddedRule()
{
    if (!m_addedRule)
        return;
    const qsizetype at = findRule(m_addedRule->rule);
    // Sharing decides, not equal content. Lines still shared with the copy from before the
    // replace-all mean it was undone, so the rule leaves the list; lines shared with its result
    // mean it was redone, so the rule returns.
    if (m_workspace.TxtLines.isSharedWith(m_addedRule->before) && at >= 0) {
        m_rules.removeAt(at);
        showRules();
    } else if (m_workspace.TxtLines.isSharedWith(m_addedRule->after)) {
        addRule(m_addedRule->rule);
    }
}

void FindReplacePanel::showRules()
{
    // Blocking signals keeps the clearing and refilling from firing ruleChosen, which would
    // overwrite the fields.
    const QSignalBlocker quiet(m_ruleList);
    m_ruleList->clear();
    for (const ReplaceRule &rule : m_rules)
        m_ruleList->addItem(ruleCaption(rule));
}

void FindReplacePanel::ruleChosen(int row)
{
    if (row < 0 || row >= m_rules.size())
        return;
    const ReplaceRule &rule = m_rules[row];
    m_expressionBox->setChecked(rule.expression.has_value());
    // An expression rule's find keeps one extra character at each end. sliced(1, size - 2) drops
    // them, so a 5-character find shows its middle 3.
    m_findEdit->setText(rule.expression ? rule.find.sliced(1, rule.find.size() - 2) : rule.find);
    m_replaceEdit->setText(rule.replace);
}

void FindReplacePanel::loadRules(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tell(QStringLiteral("无法读取 %1：%2").arg(name, file.errorString()));
    // The file is decoded with decodeByMark, given the code page that readAnsiCodePage takes from
    // the settings.
    auto parsed = parseReplaceRules(decodeByMark(file.readAll(), readAnsiCodePage(m_workspace.settings)), name);
    // A parse error leaves the list unchanged and names the file, the line and the reason.
    if (const ReplaceRuleError *error = std::get_if<ReplaceRuleError>(&parsed))
        return tell(QStringLiteral("%1 第 %2 行：%3").arg(name).arg(error->lineNumber).arg(error->reason));
    m_rules = std::get<QList<ReplaceRule>>(std::move(parsed));
    m_addedRule.reset();
    showRules();
    tell(QStringLiteral("已载入 %1 条规则").arg(m_rules.size()));
}

void FindReplacePanel::saveRules(const QString &path)
{
    QString text;
    for (const ReplaceRule &rule : m_rules)
        text += replaceRuleText(rule) + QLatin1Char('\n');
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return tell(QStringLiteral("无法保存 %1：%2").arg(QFileInfo(path).fileName(), file.errorString()));
    tell(QStringLiteral("已保存 %1 条规则").arg(m_rules.size()));
}

void FindReplacePanel::bookChanged()
{
    followAddedRule();
    // The lines and the book are shared with the copies the list was made of until they change.
    const bool unchanged = m_workspace.TxtLines.isSharedWith(m_searchedLines)
        && m_workspace.BookJson.isSharedWith(m_searchedBook);
    // The search runs again only when the book differs from the listed copies, the panel is
    // visible, something was listed and the frame is idle.
    if (unchanged || !isVisible() || !m_listed || m_frame.busy())
        return;
    search();
}
