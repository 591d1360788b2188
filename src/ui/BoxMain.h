#pragma once

// The workspace frame: the toolbar with the rule panel, the chapter tree with its drop target,
// and the setup and preview pages. It turns the user's actions into imports, re-analyses and
// conversions, each run as a job on a worker thread under its own status overlay.

#include "core/Workspace.h"
#include "jobs/ImportJob.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <stop_token>

class BookParmBox;
class ChapterTree;
class DropHint;
class IconButton;
class QThread;
class QVariantAnimation;
class RuleSuggestionJob;
class RuleSuggestionList;
class SetupPage;
struct RuleSuggestion;

class TFBoxMain : public QWidget {
    Q_OBJECT

public:
    // window is the main window, on which overlays and dialogs are laid.
    TFBoxMain(Workspace &workspace, QWidget *window, QWidget *parent);
    ~TFBoxMain() override;

    // Copies the frame's controls into parm (title, author, folder, rules).
    void GetBoxParm(MobiParm &parm);
    // Shows the preview page when web is true, the setup page otherwise.
    void ShowBox(bool web);
    // Starts a load of the current file (or, with load false, a new analysis of the lines
    // already loaded) on a worker; does nothing without a file or while a job runs. codePage
    // names the legacy code page of an Ansi load; empty: the settings' one.
    void Z_LoadFile(LoadMode mode, bool load, const QString &codePage = QString());
    // Imports a text file as if it had been dropped: anything but a .txt (any letter case) is ignored.
    bool openTextFile(const QString &path);
    // Rebuilds the chapter tree from the book model, or from the book a running job made.
    void FormatTreeView();
    void FormatTreeView(const Book &book);

    // Whether a job is running on a worker.
    bool busy() const;
    // Asks the running job to stop; jobFinished follows when it has.
    void stopJob();
    // Stops the running job, if any, and waits until it has ended.
    void stopAndWaitForJob();

    // The frame's side of a running load; the worker has them run here and waits.
    void SetBookName(const QString &path);
    void ShowEncTxt(LoadMode encoding);
    void setHasBook(bool hasBook);

    // Places for the preview and the cover editor; the frame takes ownership.
    void setWebBox(QWidget *preview);
    void setImgBox(QWidget *coverEditor);
    QWidget *WebBox() const { return m_WebBox; }
    bool collapseWeb();
    void restoreWeb();

    ChapterTree *tree() const { return m_tv1; }
    BookParmBox *rulePanel() const { return m_BookParmBox; }
    SetupPage *setupPage() const { return m_RectSetup; }
    QWidget *previewPage() const { return m_RectWeb; }
    DropHint *dropHint() const { return m_Rectangle5; }
    RuleSuggestionList *suggestionList() const { return m_suggestionList; }
    IconButton *convertButton() const { return m_But_MakeMobi; }
    IconButton *importButton() const { return m_ButLoadFile; }
    IconButton *menuButton() const { return m_MenuBoxBut; }
    // The encoding label text the last load reported ("自动判断" before any).
    QString encodingText() const { return m_encodingText; }

    // The open-file dialog and the folder picker; tests replace them.
    std::function<QString()> chooseTextFile;
    std::function<QString()> chooseSaveDir;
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
    // A text file was chosen: the cover editor may search pictures for its title.
    void bookFileChosen(const QString &title);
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
    void But_MakeMobiClick();
    void Image2Click(int tag, int index);
    void EditItemClick(const QByteArray &chapterJson);
    void startSuggestions();
    void dropSuggestions();
    void showSuggestions(const QList<RuleSuggestion> &suggestions);
    void applySuggestion(const RuleSuggestion &suggestion);
    // Shows the suggestion list under the open rule panel while there is something to offer.
    void placeSuggestionList();
    void setBookPath(const QString &path);
    // Runs job on a worker; finished runs here once it has ended, before jobFinished.
    void runOnWorker(const std::function<void()> &job, const std::function<void()> &finished = {});

    Workspace &m_workspace;
    QWidget *m_window;
    IconButton *m_ButLoadFile = nullptr;
    IconButton *m_But_MakeMobi = nullptr;
    IconButton *m_ButMoney = nullptr;
    IconButton *m_MenuBoxBut = nullptr;
    QWidget *m_Rectangle2 = nullptr;
    BookParmBox *m_BookParmBox = nullptr;
    ChapterTree *m_tv1 = nullptr;
    DropHint *m_Rectangle5 = nullptr;
    SetupPage *m_RectSetup = nullptr;
    RuleSuggestionList *m_suggestionList = nullptr;
    std::unique_ptr<RuleSuggestionJob> m_suggestionJob;
    QWidget *m_RectWeb = nullptr;
    QWidget *m_WebBox = nullptr;
    QWidget *m_imgbox = nullptr;
    QString m_encodingText;
    QPointer<QThread> m_worker;
    std::stop_source m_stop;
    bool m_sliding = false;
};
