/*
 * Shows the selected chapter as a web page and lets the user tune its typography, split the
 * chapter at a selected line and run ad-removal rules. ReShowHtml builds the page on a background
 * job and applies only the newest result. The strip's badges hold the typography values: a press
 * steps one value, copies all five into the workspace's BookPram, saves them and rebuilds the
 * page. Image8Click asks the page about its selection through a lazily created script gate and
 * opens a SplitPrompt, whose accept inserts the chapter. The browser is hidden while the prompt is
 * up and is shown again on closed.
 */
#include "preview/TFrame_Web.h"

#include "adfilter/AdCleaner.h"
#include "analysis/InsertChapter.h"
#include "core/Settings.h"
#include "output/ChapterPage.h"
#include "preview/AdRulePanel.h"
#include "preview/ScriptGate.h"
#include "preview/SplitPrompt.h"
#include "preview/StripButton.h"
#include "text/TrimTxt.h"
#include "ui/RunView.h"
#include "ui/SettingsNotice.h"
#include "ui/UiLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// One strip button for a typography value: its object name, glyph, tooltip and the amount one
// press changes the value by.
struct TypographyControl {
    const char *name;
    const char *glyph;
    const char *hint;
    double step;
};

// In Tag order (1 … 5).
constexpr TypographyControl typographyControls[] = {
    {"Image16", "¶", "段落间距", 0.1},       {"Image6", "≡", "行间距", 0.1},
    {"Image7", "T", "章节文字大小", 0.1},    {"Image10", "t", "正文文字大小", 0.1},
    {"Image13", "⇥", "段落缩进空格数量", 1},
};
// Tag of the indent control, whose badge shows BookPram.Space minus one.
constexpr int indentTag = 5;

struct AlignmentControl {
    const char *name;
    const char *glyph;
    const char *hint;
};
// Position i holds alignment tag i + 1, which is the value stored in ItemAlign.
constexpr AlignmentControl alignmentControls[] = {
    {"dq1", "左", "标题左对齐"},
    {"dq2", "中", "标题居中对齐"},
    {"dq3", "右", "标题右对齐"},
};

const QColor chosenAlignment{0xfff8d101u};
const QColor otherAlignment{0xff746e6eu};

// The typography values are style-sheet and settings-file numbers, so they are read and
// written with a decimal point whatever the user's locale.
const QLocale numberFormat = QLocale::c();

// The three questions about the selection, answered in the host's own script world. The element
// is the one where the selection starts: a triple click selects a paragraph up to the start of
// the next one, and a selection over two paragraphs is refused for its line break anyway.
QString selectionExpression(int kind)
{
    // Kind 3 answers the selected text. Kinds 1 and 2 answer the id and the tag name of the
    // element the selection starts in. A text node is replaced by its parent element, and no range
    // gives an empty string.
    if (kind == 3)
        return QStringLiteral("window.getSelection().toString()");
    const QString property = kind == 1 ? QStringLiteral("id") : QStringLiteral("tagName");
    return QStringLiteral("(function() { var s = window.getSelection(); if (!s.rangeCount) return '';"
                          " var n = s.getRangeAt(0).startContainer;"
                          " if (n.nodeType !== Node.ELEMENT_NODE) n = n.parentElement;"
                          " return n ? n.%1 : ''; })()")
        .arg(property);
}

} // namespace

TFrame_Web::TFrame_Web(Workspace &workspace, JobRunner &jobs, QWidget *window, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_jobs(jobs)
    , m_window(window)
    , m_WebBrowser1(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("webBox1"));
    // The page is text from a downloaded novel: it runs no script of its own.
    m_WebBrowser1->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    // Stays hidden until a chapter's page has been set; ReShowHtml and showBrowser show it.
    m_WebBrowser1->hide();

    m_ADListBox = new AdRulePanel(m_workspace.settings, this);
    m_ADListBox->setFixedWidth(240);
    m_ADListBox->hide();

    auto *pageArea = new QHBoxLayout;
    pageArea->setContentsMargins(0, 0, 0, 0);
    pageArea->setSpacing(0);
    pageArea->addWidget(m_WebBrowser1, 1);
    pageArea->addWidget(buildStrip());
    pageArea->addWidget(m_ADListBox);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    layout->addLayout(pageArea, 1);

    m_ShowView = new SplitPrompt(this);
    connect(m_ShowView, &SplitPrompt::accepted, this, &TFrame_Web::InsertChapterAtLine);
    connect(m_ShowView, &SplitPrompt::closed, this, &TFrame_Web::showBrowser);
    connect(m_ADListBox, &AdRulePanel::runRequested, this, &TFrame_Web::runRules);

    // Typography is loaded into the workspace before the badges and alignment colours are filled
    // from it.
    LoadMackBook(m_workspace.Parm.BookPram, m_workspace.settings);
    fillBadges();
    colourAlignment();
}

TFrame_Web::~TFrame_Web() = default;

QWidget *TFrame_Web::buildTopBar()
{
    QWidget *bar = filledArea(QStringLiteral("WebTopBar"), QStringLiteral("#373535"), this);
    bar->setFixedHeight(36);
    auto *back = new StripButton(QStringLiteral("‹"), QString(), bar);
    back->setObjectName(QStringLiteral("BackBut"));
    auto *heading = new QLabel(QStringLiteral("书籍预览"), bar);
    heading->setObjectName(QStringLiteral("BookYL"));
    heading->setStyleSheet(QStringLiteral("color: #f0f0f0; font-size: 15px;"));
    auto *rules = new StripButton(QStringLiteral("✎"), QStringLiteral("自定义删除广告"), bar);
    rules->setObjectName(QStringLiteral("Layout1"));

    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(back);
    layout->addWidget(heading);
    layout->addStretch();
    layout->addWidget(rules);

    connect(back, &StripButton::pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            emit backRequested();
    });
    connect(rules, &StripButton::pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            m_ADListBox->setVisible(!m_ADListBox->isVisible());
    });
    return bar;
}

QWidget *TFrame_Web::buildStrip()
{
    QWidget *strip = filledArea(QStringLiteral("RMenuBox"), QStringLiteral("#000000"), this);
    strip->setFixedWidth(44);
    auto *layout = new QVBoxLayout(strip);
    layout->setContentsMargins(2, 8, 2, 8);
    layout->setSpacing(6);
    // Badge i holds tag i + 1, and typographyPressed and badgeText rely on that mapping.
    for (int i = 0; i < 5; ++i) {
        const TypographyControl &control = typographyControls[i];
        auto *button = new StripButton(QString::fromUtf8(control.glyph), QString::fromUtf8(control.hint), strip);
        button->setObjectName(QString::fromLatin1(control.name));
        connect(button, &StripButton::pressed, this,
                [this, i](Qt::MouseButton pressed) { typographyPressed(i + 1, pressed); });
        m_badges[i] = button;
        layout->addWidget(button);
    }
    for (int i = 0; i < 3; ++i) {
        const AlignmentControl &control = alignmentControls[i];
        auto *button = new StripButton(QString::fromUtf8(control.glyph), QString::fromUtf8(control.hint), strip);
        button->setObjectName(QString::fromLatin1(control.name));
        connect(button, &StripButton::pressed, this, [this, i](Qt::MouseButton pressed) {
            if (pressed == Qt::LeftButton)
                alignmentClicked(i + 1);
        });
        m_alignButtons[i] = button;
        layout->addWidget(button);
    }
    auto *divider = new QFrame(strip);
    divider->setObjectName(QStringLiteral("Line1"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #555555;"));
    layout->addWidget(divider);
    auto *insert = new StripButton(QStringLiteral("⤓"), QStringLiteral("插入章节"), strip);
    insert->setObjectName(QStringLiteral("Image8"));
    connect(insert, &StripButton::pressed, this, [this](Qt::MouseButton pressed) {
        if (pressed == Qt::LeftButton)
            Image8Click();
    });
    layout->addWidget(insert);
    layout->addStretch();
    auto *help = new StripButton(QStringLiteral("±"), QStringLiteral("左键增加，右键减少"), strip);
    help->setObjectName(QStringLiteral("MenuHelp"));
    layout->addWidget(help);
    return strip;
}

void TFrame_Web::fillBadges()
{
    const TBookPram &book = m_workspace.Parm.BookPram;
    m_badges[0]->setBadgeText(book.DuanSize);
    m_badges[1]->setBadgeText(book.HangSize);
    m_badges[2]->setBadgeText(book.ItemSize);
    m_badges[3]->setBadgeText(book.TextSisz);
    // The indent badge shows Space minus one, so Space 3 shows 2.
    m_badges[4]->setBadgeText(QString::number(book.Space - 1));
}

QString TFrame_Web::badgeText(int tag) const
{
    // Tags outside 1 to 5 answer an empty string.
    return tag >= 1 && tag <= 5 ? m_badges[tag - 1]->badgeText() : QString();
}

void TFrame_Web::setJO(const Chapter &chapter)
{
    m_JO = chapter;
    // An open prompt's line belongs to the previous chapter, so the prompt is dropped without a
    // fade.
    m_ShowView->dismiss();
    ReShowHtml();
}

void TFrame_Web::SetJO(const QByteArray &chapterJson)
{
    if (const std::optional<Chapter> chapter = chapterFromJsonText(chapterJson))
        setJO(*chapter);
}

TFrame_Web::PageLook TFrame_Web::pageLook() const
{
    const TBookPram &book = m_workspace.Parm.BookPram;
    return {book.vertical, book.fontFile, book.fontFace};
}

void TFrame_Web::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Look settings changed while the frame was hidden leave the shown page out of date.
    // typographyPressed and alignmentClicked rebuild the page at once.
    if (pageLook() != m_shownLook)
        ReShowHtml();
}

void TFrame_Web::ReShowHtml()
{
    if (!m_JO)
        return;
    m_shownLook = pageLook();
    TBookPram &typography = m_workspace.Parm.BookPram;
    // An indent of 0 is taken as 3 and written back into the workspace.
    if (typography.Space == 0)
        typography.Space = 3;
    // Each call gets a new number, and results of older calls are ignored when they arrive.
    const quint64 request = ++m_pageRequest;
    // Snapshots: the lists share their data with the workspace, so handing them over costs
    // nothing, and a later edit on the interface thread copies instead of changing them.
    m_jobs.start(
        JobRunner::Role::Background, this,
        [chapter = *m_JO, book = m_workspace.BookJson, lines = m_workspace.TxtLines,
         typography](const std::stop_token &) {
            // The preview shows the chapter in the script the book will be written in.
            QString fragment = chineseConverter(typography.Chinese)
                                   .convert(ChapterToHtml(chapter, book, lines, typography.Space));
            QString page = chapterPage(typography, fragment);
            return std::pair{std::move(fragment), std::move(page)};
        },
        [this, request](const std::pair<QString, QString> &built) {
            if (request != m_pageRequest)
                return; // a later request is on its way
            const auto &[fragment, page] = built;
            m_Html_str = fragment;
            // The fragment is stored even when the page is empty; in that case the browser keeps
            // its old content.
            if (page.isEmpty())
                return;
            // The engine reads the page as UTF-8 whatever its meta line declares.
            m_WebBrowser1->page()->setContent(page.toUtf8(), QStringLiteral("text/html;charset=UTF-8"));
            // While the prompt is up, the browser stays hidden; the prompt's closed() shows it
            // later through showBrowser.
            if (!m_ShowView->isOpen())
                m_WebBrowser1->show();
            emit pageRequested();
        });
}

void TFrame_Web::CanJs()
{
    // The old gate is destroyed before the new one is built on the same browser. The scheme
    // matches the one registerScriptGatePlatform registers.
    m_FScriptGate.reset();
    m_FScriptGate = std::make_unique<TScriptGate>(this, m_WebBrowser1, QStringLiteral("hostgate"), m_jobs);
}

void TFrame_Web::HelloHostgate()
{
    auto *box = new QMessageBox(QMessageBox::Information, QString(), QStringLiteral("123"), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TFrame_Web::typographyPressed(int tag, Qt::MouseButton button)
{
    StripButton *badge = m_badges[tag - 1];
    bool ok = false;
    // Badges are parsed with the C locale. Text that is not a number shows a warning and changes
    // nothing.
    double value = numberFormat.toDouble(badge->badgeText(), &ok);
    if (!ok) {
        auto *box = new QMessageBox(QMessageBox::Warning, QString(),
                                    QStringLiteral("'%1' is not a valid number").arg(badge->badgeText()),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    const double step = typographyControls[tag - 1].step;
    // Left adds the step and right subtracts it. Any other button leaves the value as it is, yet
    // it is still saved and the page is rebuilt.
    if (button == Qt::LeftButton)
        value += step;
    else if (button == Qt::RightButton)
        value -= step;
    // Negative results are clamped to 0.
    if (value < 0)
        value = 0;
    // 15 significant digits hide binary rounding: 1.2 + 0.1 is 1.3000000000000003 as a double but
    // is written as 1.3.
    badge->setBadgeText(numberFormat.toString(value, 'g', 15));

    TBookPram &book = m_workspace.Parm.BookPram;
    book.DuanSize = m_badges[0]->badgeText();
    book.HangSize = m_badges[1]->badgeText();
    book.ItemSize = m_badges[2]->badgeText();
    book.TextSisz = m_badges[3]->badgeText();
    // The indent badge is one less than Space, so one is added back: a badge of 3 stores 4.
    book.Space = m_badges[indentTag - 1]->badgeText().toInt() + 1;
    saveTypography();
    ReShowHtml();
}

void TFrame_Web::alignmentClicked(int tag)
{
    TBookPram &book = m_workspace.Parm.BookPram;
    // Clicking the already chosen alignment saves and rebuilds nothing.
    if (tag == book.ItemAlign)
        return;
    book.ItemAlign = tag;
    colourAlignment();
    saveTypography();
    ReShowHtml();
}

void TFrame_Web::colourAlignment()
{
    for (int i = 0; i < 3; ++i)
        m_alignButtons[i]->setGlyphColor(i + 1 == m_workspace.Parm.BookPram.ItemAlign ? chosenAlignment
                                                                                      : otherAlignment);
}

void TFrame_Web::saveTypography()
{
    const TBookPram &book = m_workspace.Parm.BookPram;
    // A failed save is reported on the window; the workspace keeps the new values either way.
    if (!SaveMackBook(book.DuanSize, book.HangSize, book.ItemSize, book.ItemAlign, book.Space, book.TextSisz,
                      m_workspace.settings))
        reportUnsavedSettings(m_window, m_workspace.settings);
}

void TFrame_Web::QuerySelection(int kind, std::function<void(const QString &)> done)
{
    // The gate is created on the first query.
    if (!m_FScriptGate)
        CanJs();
    QPointer<TFrame_Web> self(this);
    // The answer may arrive after the frame is gone, and done is then dropped.
    m_FScriptGate->Eval(selectionExpression(kind), [self, done = std::move(done)](const QString &answer) {
        if (self)
            done(answer);
    });
}

void TFrame_Web::Image8Click()
{
    // While a workspace job runs, the split is refused with a message-only prompt.
    if (m_jobs.busy(JobRunner::Role::Workspace))
        return ShowPrompt(busyEditText(), 0);
    // Three queries run in sequence, each started inside the previous answer: first the text, then
    // the start element's tag, then its id.
    QuerySelection(3, [this](QString text) {
        if (trimBlanks(text).isEmpty())
            return ShowPrompt(QStringLiteral("必须选择一行文字"), 0);
        // A triple click selects the paragraph with the line break after it.
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            return ShowPrompt(QStringLiteral("只能选择一行文字"), 0);
        QuerySelection(2, [this](const QString &tagName) {
            // Only paragraphs count; a selection starting in any other element is refused.
            if (tagName.toUpper() != QLatin1String("P"))
                return ShowPrompt(QStringLiteral("只能选择中文中的文字"), 0);
            QuerySelection(1, [this](const QString &id) {
                bool ok = false;
                const int line = trimBlanks(id).toInt(&ok);
                // Pages of this frame only carry line numbers; anything else is no selection of ours.
                if (!ok || line <= 0 || line >= m_workspace.TxtLines.size())
                    return ShowPrompt(QStringLiteral("请先拖选文字"), 0);
                ShowPrompt(QStringLiteral("是否将：") + splitLineCaption(m_workspace.TxtLines.at(line))
                               + QStringLiteral("  拆分为章节？"),
                           line);
            });
        });
    });
}

void TFrame_Web::ShowPrompt(const QString &message, int line)
{
    m_WebBrowser1->hide();
    m_ShowView->showMessage(message, line);
}

void TFrame_Web::InsertChapterAtLine(int line)
{
    // A job may have started while the prompt was open: its result would overwrite the split.
    if (m_jobs.busy(JobRunner::Role::Workspace))
        return ShowPrompt(busyEditText(), 0);
    // Without a chapter, or when the insert fails, nothing is emitted.
    if (!m_JO || !::InsertChapterAtLine(m_workspace, *m_JO, line))
        return;
    emit chapterInserted();
}

void TFrame_Web::runRules(const QStringList &rules)
{
    // Only one workspace job runs at a time; a request made meanwhile is ignored without a
    // message.
    if (m_jobs.busy(JobRunner::Role::Workspace))
        return;
    // The job cleans a snapshot of the lines; the workspace takes them when it has ended. The
    // overlay covers the window meanwhile.
    m_jobs.start(
        JobRunner::Role::Workspace, this,
        [window = m_window, snapshot = m_workspace, rules](const std::stop_token &stop) mutable {
            TRunView *overlay = TRunView::Create(window, stop);
            // Without an overlay there is no run and no result.
            if (!overlay)
                return std::optional<TextLines>();
            const TADParm changes = CleanLines(snapshot, rules, *overlay, true, stop);
            if (stop.stop_requested())
                return std::optional<TextLines>();
            overlay->Text(QStringLiteral("共处理 %1 条广告-but").arg(changes.size()));
            return std::optional(snapshot.TxtLines);
        },
        [this, revision = m_workspace.revision](const std::optional<TextLines> &lines) {
            // The result is dropped when the workspace changed during the run (its revision moved)
            // or when cleaning changed no line.
            if (!lines || revision != m_workspace.revision || *lines == m_workspace.TxtLines)
                return;
            m_workspace.TxtLines = *lines;
            // The page shown was built from the lines before the run.
            ReShowHtml();
            emit linesCleaned();
        });
}

void TFrame_Web::showBrowser()
{
    // After a prompt closes, the browser returns only if a chapter has been set.
    if (m_JO)
        m_WebBrowser1->show();
}
