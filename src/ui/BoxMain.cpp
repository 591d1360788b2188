/*
 * The main work area. It holds a toolbar with import, convert and about buttons and a rule panel
 * that slides open, a column with the edit bar and the chapter tree, and a right area showing the
 * setup page or the preview. Loading, re-analysis and conversion run as Workspace jobs on a copy
 * of m_workspace, and their results are taken back in the completion callbacks, where m_history
 * records book states for undo and redo. After each load, a background job looks for rule
 * suggestions, and m_suggestionGeneration lets only the latest job's result be shown. Actions that
 * start a load, a conversion, an undo or a redo check busy() first.
 */
#include "ui/BoxMain.h"

#include "jobs/BookPartsJob.h"
#include "jobs/ConversionSummary.h"
#include "jobs/BookNames.h"
#include "text/EncodingLabel.h"
#include "text/TrimTxt.h"
#include "ui/AdReviewPanel.h"
#include "ui/BookEditBar.h"
#include "ui/BookMailer.h"
#include "ui/BookParmBox.h"
#include "ui/BookSplitBox.h"
#include "ui/ChapterTree.h"
#include "ui/LearnedHeadingNote.h"
#include "ui/DropHint.h"
#include "ui/FileDialogs.h"
#include "ui/FindReplacePanel.h"
#include "ui/HelpView.h"
#include "ui/IconButton.h"
#include "ui/ItemDelEdit.h"
#include "ui/LoadHost.h"
#include "ui/PageSwitch.h"
#include "ui/RuleHelpText.h"
#include "ui/RuleSuggestionList.h"
#include "ui/RuleSuggestionOffer.h"
#include "ui/RunView.h"
#include "ui/SettingsNotice.h"
#include "ui/SetupPage.h"
#include "ui/TreeSplitter.h"
#include "ui/UiLook.h"

#include "core/Settings.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The panel waits at panelHiddenX before it opens and slides to panelGoneX when it closes. Both
// positions lie left of its container's edge, so the panel is clipped out of sight. The toggle
// moves to menuOpenX, right of the open panel's 566 pixels.
constexpr int toolbarHeight = 57;
constexpr int slideMs = 300;
constexpr int panelHiddenX = -560;
constexpr int panelGoneX = -580;
constexpr int menuOpenX = 590;
constexpr int listedSuggestions = 3;

// The width is fixed to the size hint, so the toolbar layout never stretches a button. Only the
// stretch before the about button grows.
IconButton *toolButton(const QString &name, const QString &icon, const QString &caption, QWidget *parent)
{
    auto *button = new IconButton(icon, 22, parent, caption);
    button->setObjectName(name);
    button->setFont(uiFont(15));
    button->setFixedHeight(toolbarHeight);
    button->setFixedWidth(button->sizeHint().width());
    return button;
}

// A conversion as the interface thread takes it: the job's outcome, and the overlay that
// stays open for the summary.
struct Conversion {
    MadeParts outcome;
    // A QPointer, so the interface side can tell whether the overlay still exists before it ends
    // the overlay's hold.
    QPointer<TRunView> overlay;
    // Measured in the job from before the overlay is created until makeBookParts returns. The time
    // is passed to the conversion summary.
    qint64 milliseconds = 0;
};

} // namespace

TFBoxMain::TFBoxMain(Workspace &workspace, JobRunner &jobs, QWidget *window, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_jobs(jobs)
    , m_window(window)
    , m_encodingText(QStringLiteral("自动判断"))
{
    setObjectName(QStringLiteral("BoxMain1"));

    // The right area stacks the setup page and the preview. PageSwitch shows one of them at a
    // time.
    QWidget *right = filledArea(QStringLiteral("RightArea"), QStringLiteral("#3a3333"), this);
    auto *pages = new QVBoxLayout(right);
    pages->setContentsMargins(0, 0, 0, 0);
    m_RectSetup = new SetupPage(right);
    m_RectWeb = filledArea(QStringLiteral("RectWeb"), QStringLiteral("#1f1e1e"), right);
    auto *webLayout = new QVBoxLayout(m_RectWeb);
    webLayout->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(m_RectSetup);
    pages->addWidget(m_RectWeb);
    m_splitter = new TreeSplitter(buildTreeColumn(), right, m_workspace.settings, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());
    layout->addWidget(m_splitter, 1);

    // The suggestion list floats over this widget, outside any layout. placeSuggestionList alone
    // decides where it goes and whether it shows.
    m_suggestionList = new RuleSuggestionList(this);
    connect(m_suggestionList, &RuleSuggestionList::chosen, this, &TFBoxMain::applySuggestion);

    m_pages = std::make_unique<PageSwitch>(m_RectSetup, m_RectWeb);
    m_RectSetup->DirPathLable()->setText(m_workspace.Parm.BookPram.WorkDir);
    connect(m_RectSetup->ButSelectSaveDir(), &QAbstractButton::clicked, this, &TFBoxMain::ButSelectSaveDirClick);
    // The names are the book's as they are typed: the cover's title button draws them at once.
    connect(m_RectSetup->BookNameEdit(), &QLineEdit::textEdited, this,
            [this](const QString &name) { m_workspace.Parm.BookPram.BookName = trimBlanks(name).toString(); });
    connect(m_RectSetup->BookAuthor(), &QLineEdit::textEdited, this,
            [this](const QString &author) { m_workspace.Parm.BookPram.ZZName = trimBlanks(author).toString(); });
    for (QLineEdit *name : {m_RectSetup->BookNameEdit(), m_RectSetup->BookAuthor()})
        connect(name, &QLineEdit::returnPressed, this, [this] { emit coverTitle(m_workspace.Parm.BookPram.BookName); });
    // A combo index and a position in chineseConversions() are treated as the same thing here, in
    // GetBoxParm and in chineseChosen. A value not in the list gives -1, so no item is chosen. The
    // handler is connected after this line, so the start writes nothing to the settings.
    m_RectSetup->ChineseBox()->setCurrentIndex(int(chineseConversions().indexOf(m_workspace.Parm.BookPram.Chinese)));
    connect(m_RectSetup->ChineseBox(), &QComboBox::currentIndexChanged, this, &TFBoxMain::chineseChosen);
    // The stored split is shown before the connection, and setSplit announces nothing, so the
    // start saves no split.
    m_RectSetup->splitBox()->setSplit(readBookSplit(m_workspace.settings));
    connect(m_RectSetup->splitBox(), &BookSplitBox::changed, this, [this](const BookSplit &split) {
        if (!saveBookSplit(split, m_workspace.settings))
            reportUnsavedSettings(m_window, m_workspace.settings);
    });
    // Reads the fields back, so Parm matches what is shown from the start, including digit
    // defaults that getRuleParm fills in.
    GetBoxParm(m_workspace.Parm);

    // The list hides while a workspace job runs, because placeSuggestionList checks busy(). It is
    // placed again on each change of that state.
    connect(&m_jobs, &JobRunner::workspaceBusyChanged, this, [this](bool busy) {
        placeSuggestionList();
        if (busy)
            emit jobStarted();
        else
            emit jobFinished();
    });
    // Last, because it uses the edit bar from buildTreeColumn and the toolbar buttons from
    // buildToolbar.
    installEditing();
}

TFBoxMain::~TFBoxMain() = default;

QWidget *TFBoxMain::buildToolbar()
{
    QWidget *toolbar = filledArea(QStringLiteral("Toolbar"), QStringLiteral("#3b3a3a"), this);
    toolbar->setFixedHeight(toolbarHeight);
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);

    m_ButLoadFile = toolButton(QStringLiteral("ButLoadFile"), QStringLiteral("import"), QStringLiteral("导入"),
                               toolbar);
    m_But_MakeMobi = toolButton(QStringLiteral("But_MakeMobi"), QStringLiteral("convert"), QStringLiteral("转换"),
                                toolbar);
    m_But_MakeMobi->setEnabled(false);
    m_ButMoney = toolButton(QStringLiteral("ButMoney"), QStringLiteral("about"), QStringLiteral("关于"), toolbar);
    auto *separator = new QWidget(toolbar);
    separator->setFixedSize(1, 33);
    separator->setStyleSheet(QStringLiteral("background: #5f5d5d;"));

    // A fixed box holding the sliding panel and its toggle. The panel starts hidden at
    // panelHiddenX, and MenuBoxButClick moves it.
    m_Rectangle2 = new QWidget(toolbar);
    m_Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
    m_Rectangle2->setFixedSize(639, toolbarHeight);
    m_BookParmBox = new BookParmBox(m_Rectangle2);
    m_BookParmBox->move(panelHiddenX, 0);
    m_BookParmBox->hide();
    m_MenuBoxBut = new IconButton(QStringLiteral("expand"), 18, m_Rectangle2);
    m_MenuBoxBut->setObjectName(QStringLiteral("MenuBoxBut"));
    m_MenuBoxBut->setColors(QColor(0xfff0f0f0u), QColor(0xff3c9afeu));
    m_MenuBoxBut->setToolTip(QStringLiteral("展开参数面板"));
    m_MenuBoxBut->setGeometry(0, 0, 23, toolbarHeight);

    layout->addWidget(m_ButLoadFile);
    layout->addWidget(m_But_MakeMobi);
    layout->addSpacing(6);
    layout->addWidget(separator);
    layout->addSpacing(6);
    layout->addWidget(m_Rectangle2);
    layout->addStretch(1);
    layout->addWidget(m_ButMoney);

    connect(m_ButLoadFile, &QAbstractButton::clicked, this, &TFBoxMain::ButLoadFileClick);
    connect(m_But_MakeMobi, &QAbstractButton::clicked, this, &TFBoxMain::But_MakeMobiClick);
    connect(m_ButMoney, &QAbstractButton::clicked, this, &TFBoxMain::supportClicked);
    connect(m_MenuBoxBut, &QAbstractButton::clicked, this, &TFBoxMain::MenuBoxButClick);
    connect(m_BookParmBox, &BookParmBox::reanalyseClicked, this, &TFBoxMain::Rectangle3Click);
    connect(m_BookParmBox, &BookParmBox::helpClicked, this, &TFBoxMain::Image2Click);
    return toolbar;
}

QWidget *TFBoxMain::buildTreeColumn()
{
    QWidget *column = filledArea(QStringLiteral("TreeColumn"), QStringLiteral("#747171"), this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 6, 0, 4);
    m_editBar = new BookEditBar(column);
    layout->addWidget(m_editBar);
    m_learnedNote = new LearnedHeadingNote(column);
    layout->addWidget(m_learnedNote);
    // Clicking the learned-heading note opens the rule panel if it is closed, and never closes it.
    connect(m_learnedNote, &LearnedHeadingNote::clicked, this, [this] {
        if (!m_BookParmBox->isVisible())
            MenuBoxButClick();
    });
    m_tv1 = new ChapterTree(column);
    layout->addWidget(m_tv1);
    m_Rectangle5 = new DropHint(column);
    // The hint stays centred over the tree.
    auto *hintLayout = new QVBoxLayout(m_tv1->viewport());
    hintLayout->addWidget(m_Rectangle5, 0, Qt::AlignCenter);

    connect(m_tv1, &ChapterTree::filesDropped, this, &TFBoxMain::tv1DragDrop);
    connect(m_tv1, &ChapterTree::editItemClicked, this, &TFBoxMain::EditItemClick);
    // Choosing a chapter switches the right area to the preview unless the preview already shows.
    connect(m_tv1, &ChapterTree::chapterSelected, this, [this](const QByteArray &chapterJson) {
        emit chapterSelected(chapterJson);
        if (!m_pages->previewShown())
            ShowBox(true);
    });
    return column;
}

// The names are trimmed of blanks. A combo index outside chineseConversions() gives
// ChineseConversion::None. The rules go through the panel's getRuleParm, which may refill blank
// digit fields on screen.
void TFBoxMain::GetBoxParm(MobiParm &parm)
{
    TBookPram &book = parm.BookPram;
    book.BookName = trimBlanks(m_RectSetup->BookNameEdit()->text()).toString();
    book.ZZName = trimBlanks(m_RectSetup->BookAuthor()->text()).toString();
    book.WorkDir = m_RectSetup->DirPathLable()->text();
    book.Chinese = chineseConversions().value(m_RectSetup->ChineseBox()->currentIndex(), ChineseConversion::None);
    m_BookParmBox->getRuleParm(parm.TXTPram);
}

void TFBoxMain::ShowBox(bool web) { m_pages->showPreview(web); }

void TFBoxMain::setWebBox(QWidget *preview) { m_pages->setPreview(preview); }

QWidget *TFBoxMain::WebBox() const { return m_pages->preview(); }

// Replaces any earlier cover editor, and deleting a null m_imgbox does nothing. coverEditor itself
// must not be null, because it is reparented and added to the layout at once.
void TFBoxMain::setImgBox(QWidget *coverEditor)
{
    delete m_imgbox;
    m_imgbox = coverEditor;
    m_imgbox->setParent(m_RectSetup->coverPlace());
    m_RectSetup->coverPlace()->layout()->addWidget(m_imgbox);
}

// Only Workspace jobs count. Suggestion searches and mailing run as Background jobs and block no
// action.
bool TFBoxMain::busy() const { return m_jobs.busy(JobRunner::Role::Workspace); }

void TFBoxMain::startNewBook()
{
    // Named as the command line names a book it converts.
    TBookPram &book = m_workspace.Parm.BookPram;
    // A new book takes its title and author from the imported text's guess, overwriting what was
    // typed in the setup page.
    const BookNameGuess guess = importedBookNames(m_workspace);
    book.BookName = guess.title;
    book.ZZName = guess.author;
    m_RectSetup->BookNameEdit()->setText(book.BookName);
    m_RectSetup->BookAuthor()->setText(book.ZZName);
    emit statusText(book.BookPath);
    emit coverTitle(book.BookName);
    emit bookFileChosen(book.BookName);
}

void TFBoxMain::ShowEncTxt(LoadMode encoding, const QString &codePage)
{
    m_encodingText = encodingLabel(encoding, codePage);
    emit encodingReported(m_encodingText);
    // Conversion is enabled only when encodingFailureText has nothing to say about the encoding.
    m_But_MakeMobi->setEnabled(encodingFailureText(encoding).isEmpty());
    if (m_pages->previewShown())
        ShowBox(false);
}

void TFBoxMain::setHasBook(bool hasBook)
{
    m_Rectangle5->setVisible(!hasBook);
    m_But_MakeMobi->setEnabled(hasBook);
}

void TFBoxMain::FormatTreeView() { FormatTreeView(m_workspace.BookJson); }

void TFBoxMain::FormatTreeView(const Book &book)
{
    m_tv1->FormatTreeView(book);
    emit treeRebuilt();
}

// Called after an edit made in a dialog. It bumps the revision, adds the new state to the undo
// history and sets m_bookEdited, so the next re-analysis asks first.
void TFBoxMain::showEditedBook()
{
    ++m_workspace.revision;
    m_history.record({m_workspace.TxtLines, m_workspace.BookJson});
    showHistory();
    m_bookEdited = true;
    m_tv1->showEditedBook(m_workspace.BookJson);
    emit treeRebuilt();
}

void TFBoxMain::installEditing()
{
    m_findPanel = new FindReplacePanel(m_workspace, m_jobs, *this, m_window);
    m_adPanel = new AdReviewPanel(m_workspace, m_jobs, *this, m_window);
    connect(m_editBar->adsButton(), &QAbstractButton::clicked, m_adPanel, &AdReviewPanel::open);
    // Find and replace does not open while no text is loaded.
    const auto openFind = [this] {
        if (!m_workspace.TxtLines.isEmpty())
            m_findPanel->open();
    };
    connect(m_editBar->findButton(), &QAbstractButton::clicked, this, openFind);
    connect(m_editBar->undoButton(), &QAbstractButton::clicked, this, &TFBoxMain::undoEdit);
    connect(m_editBar->redoButton(), &QAbstractButton::clicked, this, &TFBoxMain::redoEdit);
    // A text field's own undo comes first: it takes these keys while it has the focus.
    const auto shortcut = [this](const QKeySequence &keys, auto action) {
        connect(new QShortcut(keys, m_window), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), openFind);
    // A disabled button ignores its click: the keys do what the buttons may do now.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_ButLoadFile->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { m_But_MakeMobi->click(); });
    m_ButLoadFile->setToolTip(QStringLiteral("导入文本 (Ctrl+O)"));
    m_But_MakeMobi->setToolTip(QStringLiteral("转换成电子书 (Ctrl+Enter)"));
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoEdit(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redoEdit(); });
}

// Refused while a workspace job runs. That job works on a snapshot, and its outcome would replace
// m_workspace, dropping the undone state.
void TFBoxMain::undoEdit()
{
    if (!busy())
        restoreBook(m_history.undo());
}

void TFBoxMain::redoEdit()
{
    if (!busy())
        restoreBook(m_history.redo());
}

// A nullopt means there is nothing to undo or redo. Unlike showEditedBook, it records no new
// history entry, because the state comes from the history itself.
void TFBoxMain::restoreBook(const std::optional<BookState> &state)
{
    if (!state)
        return;
    m_workspace.TxtLines = state->TxtLines;
    m_workspace.BookJson = state->BookJson;
    ++m_workspace.revision;
    showHistory();
    m_bookEdited = true;
    m_tv1->showEditedBook(m_workspace.BookJson);
    emit treeRebuilt();
}

void TFBoxMain::showHistory()
{
    m_editBar->undoButton()->setEnabled(m_history.canUndo());
    m_editBar->redoButton()->setEnabled(m_history.canRedo());
}

void TFBoxMain::ButLoadFileClick()
{
    // The folder of the text chosen last, else the home folder (never the program's own).
    const QString start = m_chosenPath.isEmpty() ? QDir::homePath() : QFileInfo(m_chosenPath).absolutePath();
    openTextFileDialog(this, start, [this](const QStringList &paths) {
        // Several files go to textsChosen as a batch, before and regardless of the busy check. A
        // single file is refused while busy.
        if (paths.size() > 1)
            return emit textsChosen(paths);
        if (busy())
            return;
        ShowBox(false);
        importFile(paths.first());
    });
}

bool TFBoxMain::openTextFile(const QString &path)
{
    // The suffix is compared in upper case, so "a.Txt" and "b.epub" pass. Any other file, or a
    // busy workspace, gives false.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (busy() || (suffix != QLatin1String("TXT") && suffix != QLatin1String("EPUB")))
        return false;
    importFile(QFileInfo(path).absoluteFilePath());
    return true;
}

void TFBoxMain::importFile(const QString &path)
{
    // Any suggestion applied to the old text is undone in the panel before the new file is read.
    dropSuggestedRules();
    m_chosenPath = path;
    startLoad(LoadMode::Auto, true, QString(), true);
}

// Dropped URLs that are not local files are ignored.
void TFBoxMain::tv1DragDrop(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    openPaths(paths);
}

void TFBoxMain::openPaths(const QStringList &paths)
{
    // More than one path, or a single folder, goes to the batch. A single file goes to
    // openTextFile, where a wrong suffix is ignored without a message. An empty list does nothing.
    if (paths.size() > 1 || (paths.size() == 1 && QFileInfo(paths.first()).isDir()))
        emit textsChosen(paths);
    else if (!paths.isEmpty())
        openTextFile(paths.first());
}

void TFBoxMain::Rectangle3Click()
{
    askBeforeLosingEdits([this] { reanalyse(); });
}

// load is false, so the text already loaded is parsed again with the panel's rules. If
// loadModeFromLabel cannot read the encoding label, nothing happens.
void TFBoxMain::reanalyse()
{
    ShowBox(false);
    if (const std::optional<LoadMode> mode = loadModeFromLabel(m_encodingText))
        Z_LoadFile(*mode, false);
}

// busy() is checked again when the answer arrives, because a job may have started while the
// question was open.
void TFBoxMain::askBeforeLosingEdits(const std::function<void()> &go)
{
    if (busy())
        return;
    if (!m_bookEdited)
        return go();
    auto *question = new TRunView(m_window);
    question->setObjectName(QStringLiteral("LoseEditsQuestion"));
    question->showMessage(UserMessage::withOkCancel(QStringLiteral("重新分析会丢失对章节所做的修改，是否继续？")));
    connect(question, &TRunView::answered, this, [this, go](bool confirmed) {
        if (confirmed && !busy())
            go();
    });
}

// Reloading in another encoding keeps the names: with m_chosenPath equal to BookPath, newBook is
// false. Importing a different path makes it true.
void TFBoxMain::Z_LoadFile(LoadMode mode, bool load, const QString &codePage)
{
    // Another encoding of the file the book came from keeps the book's names and cover.
    startLoad(mode, load, codePage, load && m_chosenPath != m_workspace.Parm.BookPram.BookPath);
}

void TFBoxMain::startLoad(LoadMode mode, bool load, const QString &codePage, bool newBook)
{
    // The job works on this copy. m_workspace is not touched until takeLoadOutcome. With load set,
    // the copy points at the file chosen last.
    Workspace snapshot = m_workspace;
    if (load && !m_chosenPath.isEmpty())
        snapshot.Parm.BookPram.BookPath = m_chosenPath;
    if (busy() || !canLoad(snapshot))
        return;
    // Suggestions for the old text are stopped and cleared before the load starts.
    dropSuggestions();
    const LoadRequest request{mode, load, std::nullopt, codePage};
    m_jobs.start(
        JobRunner::Role::Workspace, this,
        [this, snapshot, request](const std::stop_token &stop) {
            GuiPipelineHost host(*this, m_window, stop);
            return loadSnapshot(snapshot, request, host, stop);
        },
        [this, newBook, load, encoding = m_encodingText](LoadOutcome &outcome) {
            // Ad changes are shown only for a file that was really imported, not for a re-analysis
            // or a failed load.
            const bool imported = load && outcome.workspace && !outcome.refused;
            takeLoadOutcome(outcome, newBook, encoding);
            if (imported)
                m_adPanel->showImport(outcome.adChanges);
        });
}

void TFBoxMain::takeLoadOutcome(LoadOutcome &outcome, bool newBook, const QString &bookEncoding)
{
    if (!outcome.workspace || outcome.refused) {
        // A refused file, a stopped or a broken load leave the book as it was, and what the
        // encoding label shows with it; a tree the run rebuilt shows the book again.
        m_encodingText = bookEncoding;
        emit encodingReported(bookEncoding);
        if (!outcome.refused)
            FormatTreeView();
        setHasBook(!m_workspace.BookJson.isEmpty());
        startSuggestions();
        return;
    }
    // The revision continues from the current workspace, not from the loaded copy. With revision 7
    // before the load, the new book gets 8, so the counter never goes back.
    const quint64 revision = m_workspace.revision;
    m_workspace = *std::move(outcome.workspace);
    m_workspace.revision = revision + 1;
    m_learnedNote->setPattern(outcome.learnedHeading);
    m_bookEdited = false;
    // The history starts over at the loaded book, so undo cannot reach the text that was loaded
    // before.
    m_history.reset({m_workspace.TxtLines, m_workspace.BookJson});
    showHistory();
    // Without chapters the run left the tree alone.
    if (!outcome.parsed)
        FormatTreeView();
    // startNewBook runs after the workspace is replaced, so the guessed names come from the new
    // text.
    if (newBook)
        startNewBook();
    startSuggestions();
}

void TFBoxMain::MenuBoxButClick()
{
    // m_sliding drops clicks during the 300 ms slide. It also keeps the suggestion list hidden
    // until the slide ends, when the list is placed again.
    if (m_sliding)
        return;
    m_sliding = true;
    const bool opening = !m_BookParmBox->isVisible();
    auto *slide = new QParallelAnimationGroup(this);
    const auto animate = [slide](QObject *target, const QByteArray &property, const QVariant &end) {
        auto *animation = new QPropertyAnimation(target, property);
        animation->setDuration(slideMs);
        animation->setEndValue(end);
        slide->addAnimation(animation);
    };
    // On opening, the panel appears at the hidden position and then slides in. The toggle is
    // raised so it stays above the panel while both move.
    if (opening) {
        m_BookParmBox->move(panelHiddenX, 0);
        m_BookParmBox->show();
        m_MenuBoxBut->raise();
    }
    placeSuggestionList();
    animate(m_MenuBoxBut, "pos", QPoint(opening ? menuOpenX : 0, 0));
    // RotationAngle is a property of IconButton. Turning it to 180 while the panel opens and back
    // to 0 while it closes turns the toggle's icon with the panel.
    animate(m_MenuBoxBut, "RotationAngle", opening ? 180.0 : 0.0);
    animate(m_BookParmBox, "pos", QPoint(opening ? 0 : panelGoneX, 0));
    connect(slide, &QAbstractAnimation::finished, this, [this, opening] {
        if (!opening)
            m_BookParmBox->hide();
        m_MenuBoxBut->setToolTip(opening ? QStringLiteral("收起参数面板") : QStringLiteral("展开参数面板"));
        m_sliding = false;
        placeSuggestionList();
    });
    // DeleteWhenStopped frees the group, and with it the animations it owns, when the slide ends.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TFBoxMain::ButSelectSaveDirClick()
{
    openFolderDialog(this, QStringLiteral("选择保存目录"), m_workspace.Parm.BookPram.WorkDir, [this](QString dir) {
        // A trailing slash is added if missing, so "/home/books" is shown and saved as
        // "/home/books/".
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        m_RectSetup->DirPathLable()->setText(dir);
        if (!SaveWorkDir(m_workspace, dir))
            reportUnsavedSettings(m_window, m_workspace.settings);
    });
}

void TFBoxMain::chineseChosen(int index)
{
    m_workspace.Parm.BookPram.Chinese = chineseConversions().value(index, ChineseConversion::None);
    if (!writeIniString(QStringLiteral("system"), QStringLiteral("chineseConversion"),
                        chineseConversionName(m_workspace.Parm.BookPram.Chinese), m_workspace.settings))
        reportUnsavedSettings(m_window, m_workspace.settings);
}

void TFBoxMain::But_MakeMobiClick()
{
    if (busy())
        return;
    // The fields are read into Parm first, so the job's snapshot carries what the panels show. The
    // cover is taken on the interface side, and it is an empty image when no coverPicture is set.
    GetBoxParm(m_workspace.Parm);
    MakeBookRequest request;
    request.cover = coverPicture ? coverPicture() : QImage();
    m_jobs.start(
        JobRunner::Role::Workspace, this,
        [window = m_window, snapshot = m_workspace, request,
         split = m_RectSetup->splitBox()->split()](const std::stop_token &stop) {
            Conversion run;
            QElapsedTimer timer;
            timer.start();
            // The overlay hears the job's stop: a window closing during the conversion never
            // waits for a worker that waits for the overlay.
            TRunView *view = TRunView::Create(window, stop);
            if (!view) {
                // Without an overlay the job counts as cancelled, and no book is made.
                run.outcome.failure = MakeBookResult::Failure::Cancelled;
                return run;
            }
            // The overlay stays open after the job so endConversion can show the summary there.
            // endConversion ends the hold in every case where no summary is shown.
            view->holdClose();
            run.overlay = view;
            run.outcome = makeBookParts(snapshot, request, split, *view, stop);
            run.milliseconds = timer.elapsed();
            return run;
        },
        [this](Conversion &run) {
            // Parameters from the conversion come back into the workspace only when the outcome
            // carries them.
            if (run.outcome.parm)
                m_workspace.Parm = *std::move(run.outcome.parm);
            if (run.overlay)
                endConversion(*run.overlay, run.outcome, run.milliseconds);
        });
}

void TFBoxMain::endConversion(TRunView &overlay, const MadeParts &made, qint64 milliseconds)
{
    // A failure, or an outcome with no books, only releases the overlay, and whatever it showed
    // stays the last word.
    if (made.failure != MakeBookResult::Failure::None || made.books.isEmpty())
        return overlay.endHold();
    // madeBooks may yield no paths even for a non-empty outcome. Then the overlay is also only
    // released.
    const QStringList books = madeBooks(made.books);
    if (books.isEmpty())
        return overlay.endHold();
    // The summary's buttons close the overlay.
    const QString folder = QFileInfo(books.first()).absolutePath();
    overlay.showMessageWithAction(
        conversionSummary(made.books, milliseconds), QStringLiteral("打开文件夹"), [this, folder] {
            // If no program opens the folder, a new overlay shows the folder's path instead.
            if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
                return;
            if (TRunView *view = TRunView::Create(m_window))
                view->showMessage(
                    UserMessage::withOk(QStringLiteral("没有可以打开文件夹的程序。书籍保存在：\r\n") + folder));
        });
    overlay.addAction(QStringLiteral("发送"),
                      [this, books] { (new BookMailer(m_jobs, m_workspace.settings, m_window))->send(books); });
}

void TFBoxMain::Image2Click(int tag, int index)
{
    auto *tip = new THelpView(this);
    tip->setTopOffice(82);
    tip->SetTxt(ruleHelpText(tag, index));
}

void TFBoxMain::EditItemClick(const QByteArray &chapterJson)
{
    // Nothing opens when the tree has no current item.
    if (!m_tv1->currentItem())
        return;
    auto *dialog = new TFDelItem(m_workspace, m_jobs, m_window);
    dialog->SetJO(chapterJson);
    connect(dialog, &TFDelItem::edited, this, &TFBoxMain::showEditedBook);
}

void TFBoxMain::startSuggestions()
{
    if (m_workspace.TxtLines.isEmpty())
        return;
    // Each search gets a new generation number. A result whose number is no longer current is
    // dropped when it arrives.
    const quint64 generation = ++m_suggestionGeneration;
    // The lines and the book are implicitly shared: the snapshot costs no line.
    m_suggestionJob = m_jobs.start(
        JobRunner::Role::Background, this,
        [snapshot = m_workspace, prune = ReadKillZhang(m_workspace.settings)](const std::stop_token &stop) {
            QList<RuleSuggestion> found = offeredSuggestions(snapshot, prune, listedSuggestions, stop);
            // A stopped search yields nullopt, so a partial list is never shown.
            return stop.stop_requested() ? std::nullopt : std::optional(std::move(found));
        },
        [this, generation](std::optional<QList<RuleSuggestion>> &found) {
            // A stale or stopped result leaves m_suggestionJob alone, because it may already hold
            // a newer job.
            if (generation != m_suggestionGeneration || !found)
                return;
            m_suggestionJob.reset();
            showSuggestions(*found);
        });
}

void TFBoxMain::dropSuggestions()
{
    // A job still running belongs to the text that is about to be replaced.
    ++m_suggestionGeneration;
    // stop only asks the job to end. dropSuggestions has already raised the generation, so its
    // result is ignored if it still arrives.
    if (m_suggestionJob)
        m_jobs.stop(*m_suggestionJob);
    m_suggestionJob.reset();
    m_suggestionList->clear();
    placeSuggestionList();
}

void TFBoxMain::showSuggestions(const QList<RuleSuggestion> &suggestions)
{
    m_suggestionList->setSuggestions(suggestions, m_workspace.Parm.TXTPram);
    // When the rules found no chapter, the panel opens by itself to show what would.
    const bool noChapters = std::all_of(m_workspace.BookJson.cbegin(), m_workspace.BookJson.cend(),
                                        [](const Volume &volume) { return volume.list.isEmpty(); });
    if (noChapters && !suggestions.isEmpty() && !m_BookParmBox->isVisible())
        MenuBoxButClick();
    placeSuggestionList();
    emit suggestionsFound();
}

void TFBoxMain::applySuggestion(const RuleSuggestion &suggestion)
{
    if (busy())
        return;
    askBeforeLosingEdits([this, suggestion] {
        // before holds the rules as the panel showed them before this suggestion. It is what
        // dropSuggestedRules may put back.
        TTXTPram before = m_workspace.Parm.TXTPram;
        m_BookParmBox->getRuleParm(before);
        m_BookParmBox->setRules(suggestion.rules);
        // The numeral check is a setting, not a panel field: it changes for this text until
        // another is loaded, or the settings panel stores or resets it.
        m_workspace.Parm.TXTPram.NumZhangJuan = suggestion.rules.NumZhangJuan;
        TTXTPram taken = m_workspace.Parm.TXTPram;
        m_BookParmBox->getRuleParm(taken);
        // The first before is kept across chained suggestions. After applying A and then B,
        // dropping the suggestion restores the rules from before A.
        m_suggestedRules = SuggestedRules{m_suggestedRules ? m_suggestedRules->before : before, taken};
        reanalyse();
    });
}

void TFBoxMain::dropSuggestedRules()
{
    // When the user changed the panel after taking the suggestion, current no longer equals taken,
    // and the user's rules are kept. Either way, the record is cleared.
    if (!m_suggestedRules)
        return;
    TTXTPram current = m_workspace.Parm.TXTPram;
    m_BookParmBox->getRuleParm(current);
    if (current == m_suggestedRules->taken) {
        m_BookParmBox->setRules(m_suggestedRules->before);
        m_workspace.Parm.TXTPram.NumZhangJuan = m_suggestedRules->before.NumZhangJuan;
    }
    m_suggestedRules.reset();
}

void TFBoxMain::placeSuggestionList()
{
    // The list shows only with suggestions present, the panel fully open and no workspace job
    // running.
    const bool shown = !m_suggestionList->suggestions().isEmpty() && m_BookParmBox->isVisible() && !m_sliding
        && !busy();
    if (shown) {
        const QPoint panel = m_BookParmBox->mapTo(this, QPoint(0, 0));
        // Below the book's title and author, which the user may be filling in meanwhile.
        const QLineEdit *author = m_RectSetup->BookAuthor();
        // The list sits 6 pixels below the author field when that field is visible, else at the
        // toolbar's foot. std::max keeps it from ever covering the toolbar.
        const int top = author->isVisible() ? author->mapTo(this, QPoint(0, author->height())).y() + 6 : toolbarHeight;
        // Moved left by the list's shadow margin, so its visible edge lines up with the panel's
        // left edge.
        m_suggestionList->move(panel.x() - RuleSuggestionList::shadowMargin(), std::max(toolbarHeight, top));
        m_suggestionList->raise();
    }
    m_suggestionList->setVisible(shown);
}
