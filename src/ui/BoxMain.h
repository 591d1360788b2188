#pragma once

// The workspace frame: the toolbar with the rule panel, the chapter tree with its drop target,
// and the setup and preview pages. It turns the user's actions into imports, re-analyses and
// conversions, each run as a job of the window's job runner under its own status overlay; the
// workspace takes a job's result when the job has ended.

#include "core/BookHistory.h"
#include "core/Workspace.h"
#include "jobs/ImportJob.h"
#include "ui/JobRunner.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AdReviewPanel;
class BookEditBar;
class LearnedHeadingNote;
class BookParmBox;
class FindReplacePanel;
class ChapterTree;
class DropHint;
class IconButton;
class PageSwitch;
class QVariantAnimation;
class RuleSuggestionList;
class SetupPage;
class TreeSplitter;
class TRunView;
struct MadeParts;
struct RuleSuggestion;

class TFBoxMain : public QWidget {
    Q_OBJECT

public:
    // window is the main window, on which overlays and dialogs are laid; jobs runs the frame's
    // jobs and outlives none of them.
    TFBoxMain(Workspace &workspace, JobRunner &jobs, QWidget *window, QWidget *parent);
    ~TFBoxMain() override;

    // Copies the frame's controls into parm (title, author, folder, rules).
    void GetBoxParm(MobiParm &parm);
    // Shows the preview page when web is true, the setup page otherwise.
    void ShowBox(bool web);
    // Starts a load of the current file (or, with load false, a new analysis of the lines
    // already loaded) on a worker; does nothing without a file or while a job runs. codePage
    // names the legacy code page of an Ansi load; empty: the settings' one.
    void Z_LoadFile(LoadMode mode, bool load, const QString &codePage = QString());
    // Imports a text or an EPUB book as if it had been dropped: anything but a .txt or .epub (any
    // letter case) is ignored.
    bool openTextFile(const QString &path);
    // Opens files as dropping them does: several texts, or a folder of them, go to the batch
    // queue; a single text is imported.
    void openPaths(const QStringList &paths);
    // Rebuilds the chapter tree from the book model, or from the book a running job made.
    void FormatTreeView();
    void FormatTreeView(const Book &book);
    // Shows the book model after the user edited its chapters by hand: the tree keeps its view
    // and the preview follows the selection. A new analysis would undo these edits.
    void showEditedBook();
    // Takes back the last edit of the book, or makes it again; nothing while a job owns the
    // workspace or when there is no step.
    void undoEdit();
    void redoEdit();

    // Whether a job that owns the workspace runs (this frame's or another's).
    bool busy() const;

    // The frame's side of a running load; the worker has them run here and waits.
    void ShowEncTxt(LoadMode encoding, const QString &codePage);
    void setHasBook(bool hasBook);

    // Places for the preview and the cover editor; the frame takes ownership.
    void setWebBox(QWidget *preview);
    void setImgBox(QWidget *coverEditor);
    QWidget *WebBox() const;
    PageSwitch &pages() { return *m_pages; }

    ChapterTree *tree() const { return m_tv1; }
    TreeSplitter *splitter() const { return m_splitter; }
    BookParmBox *rulePanel() const { return m_BookParmBox; }
    SetupPage *setupPage() const { return m_RectSetup; }
    BookEditBar *editBar() const { return m_editBar; }
    LearnedHeadingNote *learnedHeadingNote() const { return m_learnedNote; }
    FindReplacePanel *findPanel() const { return m_findPanel; }
    AdReviewPanel *adPanel() const { return m_adPanel; }
    QWidget *previewPage() const { return m_RectWeb; }
    DropHint *dropHint() const { return m_Rectangle5; }
    RuleSuggestionList *suggestionList() const { return m_suggestionList; }
    IconButton *convertButton() const { return m_But_MakeMobi; }
    IconButton *importButton() const { return m_ButLoadFile; }
    IconButton *menuButton() const { return m_MenuBoxBut; }
    // The encoding label text the last load reported ("自动判断" before any).
    QString encodingText() const { return m_encodingText; }

    // The cover editor's picture for a conversion; without one (or a null picture) the books
    // get the default cover with the title.
    std::function<QImage()> coverPicture;

signals:
    // The loaded file's path, for the window's status text.
    void statusText(const QString &text);
    // The encoding label text of a load's report.
    void encodingReported(const QString &label);
    // A chapter was selected: its JSON text, for the preview.
    void chapterSelected(const QByteArray &chapterJson);
    // The title changed and the cover editor should draw its default cover with it.
    void coverTitle(const QString &title);
    // Several texts or folders of texts were dropped or chosen: they go to the batch queue.
    void textsChosen(const QStringList &paths);
    // A text file was chosen: the cover editor may search pictures for its title.
    void bookFileChosen(const QString &title);
    // A job that owns the workspace started; jobFinished follows when the last one has ended
    // and the workspace holds its result.
    void jobStarted();
    void supportClicked();
    void jobFinished();
    void treeRebuilt();
    // The rule suggestions for the loaded text arrived (perhaps none better than the rules in force).
    void suggestionsFound();

private:
    QWidget *buildToolbar();
    QWidget *buildTreeColumn();
    void ButLoadFileClick();
    void tv1DragDrop(const QList<QUrl> &urls);
    void Rectangle3Click();
    void MenuBoxButClick();
    void ButSelectSaveDirClick();
    // The book's script was chosen: kept for the next books and the preview's next page.
    void chineseChosen(int index);
    void But_MakeMobiClick();
    // The overlay of a conversion that has ended: the summary of the books made, or nothing
    // more to show.
    void endConversion(TRunView &overlay, const MadeParts &made, qint64 milliseconds);
    void Image2Click(int tag, int index);
    void EditItemClick(const QByteArray &chapterJson);
    void startSuggestions();
    void dropSuggestions();
    void showSuggestions(const QList<RuleSuggestion> &suggestions);
    void applySuggestion(const RuleSuggestion &suggestion);
    // A suggestion was taken for one text: another text is read with the rules the user had
    // before, unless the user changed the panel since.
    void dropSuggestedRules();
    // Shows the suggestion list under the open rule panel while there is something to offer.
    void placeSuggestionList();
    void importFile(const QString &path);
    // Loads the chosen file (or analyses the loaded lines again); newBook: the result is
    // another book, named by its guess, with the default cover.
    void startLoad(LoadMode mode, bool load, const QString &codePage, bool newBook);
    void takeLoadOutcome(LoadOutcome &outcome, bool newBook, const QString &bookEncoding);
    void startNewBook();
    void reanalyse();
    // Runs go at once, or after the user agreed to lose the chapters edited by hand.
    void askBeforeLosingEdits(const std::function<void()> &go);
    // Edits by hand, and the steps to take them back; a new load starts a new history.
    void installEditing();
    void restoreBook(const std::optional<BookState> &state);
    void showHistory();

    Workspace &m_workspace;
    JobRunner &m_jobs;
    QWidget *m_window;
    IconButton *m_ButLoadFile = nullptr;
    IconButton *m_But_MakeMobi = nullptr;
    IconButton *m_ButMoney = nullptr;
    IconButton *m_MenuBoxBut = nullptr;
    QWidget *m_Rectangle2 = nullptr;
    BookParmBox *m_BookParmBox = nullptr;
    ChapterTree *m_tv1 = nullptr;
    TreeSplitter *m_splitter = nullptr;
    DropHint *m_Rectangle5 = nullptr;
    SetupPage *m_RectSetup = nullptr;
    RuleSuggestionList *m_suggestionList = nullptr;
    // The suggestions job of the text loaded last; its answer is dropped once another load
    // starts, which counts up the generation.
    std::optional<JobRunner::JobId> m_suggestionJob;
    quint64 m_suggestionGeneration = 0;
    struct SuggestedRules {
        TTXTPram before;
        TTXTPram taken;
    };
    std::optional<SuggestedRules> m_suggestedRules;
    QWidget *m_RectWeb = nullptr;
    std::unique_ptr<PageSwitch> m_pages;
    QWidget *m_imgbox = nullptr;
    QString m_encodingText;
    // The text file the user chose last; a book is made of it only when its load succeeds.
    QString m_chosenPath;
    bool m_sliding = false;
    // The chapters were edited by hand since the book was last analysed.
    bool m_bookEdited = false;
    BookHistory m_history;
    BookEditBar *m_editBar = nullptr;
    LearnedHeadingNote *m_learnedNote = nullptr;
    FindReplacePanel *m_findPanel = nullptr;
    AdReviewPanel *m_adPanel = nullptr;
};
