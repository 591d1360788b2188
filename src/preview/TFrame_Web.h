#pragma once

// The preview frame: the selected chapter as a styled page in an embedded browser, the
// typography strip beside it (every change restyles the page and is written to the settings
// file), splitting a chapter at a selected line, and the custom advertisement rule panel.
// The page carries no script of its own and runs none; the frame asks it about the selection
// through the script bridge, in a script world of its own.

#include "core/BookModel.h"
#include "core/Workspace.h"
#include "ui/JobRunner.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class AdRulePanel;
class QWebEngineView;
class SplitPrompt;
class StripButton;
class TScriptGate;

class TFrame_Web : public QWidget {
    Q_OBJECT
public:
    // window is the main window, on which status overlays are laid; pages are built and custom
    // rules run as jobs of jobs.
    TFrame_Web(Workspace &workspace, JobRunner &jobs, QWidget *window, QWidget *parent = nullptr);
    ~TFrame_Web() override;

    // Shows a chapter: closes an open prompt and loads its page.
    void setJO(const Chapter &chapter);
    // The same from the JSON text of a tree item; a text that is no chapter is ignored.
    void SetJO(const QByteArray &chapterJson);
    const std::optional<Chapter> &JO() const { return m_JO; }
    // The fragment of the page shown last.
    const QString &Html_str() const { return m_Html_str; }

    // Builds the page on a worker and loads it; of several quick requests the last one wins.
    void ReShowHtml();
    // Replaces the script bridge with a new one for this frame's browser.
    void CanJs();
    TScriptGate *scriptGate() const { return m_FScriptGate.get(); }
    // A probe page script can call through the bridge.
    Q_INVOKABLE void HelloHostgate();

    QWebEngineView *WebBrowser1() const { return m_WebBrowser1; }
    // The value shown on a typography button (Tag 1 … 5).
    QString badgeText(int tag) const;

    // Asks the page about its selection: 1 the id and 2 the tag name of the element holding
    // it, 3 the selected text. done gets an empty text when no answer comes.
    void QuerySelection(int kind, std::function<void(const QString &)> done);
    void ShowPrompt(const QString &message, int line);
    SplitPrompt *prompt() const { return m_ShowView; }
    AdRulePanel *rulePanel() const { return m_ADListBox; }

signals:
    // The back button: the workspace shows its setup page again.
    void backRequested();
    // A chapter was split off: the book model changed and the tree must be rebuilt.
    void chapterInserted();
    // A custom rule run changed lines: the book model changed.
    void linesCleaned();
    // A page was handed to the browser (before it finished loading).
    void pageRequested();

protected:
    // The settings panel may have changed the page's look (vertical writing, the font) while
    // the preview was hidden.
    void showEvent(QShowEvent *event) override;

private:
    // What of the book's settings the page is drawn with, beside its typography strip.
    using PageLook = std::tuple<bool, QString, int>;
    PageLook pageLook() const;
    QWidget *buildTopBar();
    QWidget *buildStrip();
    void fillBadges();
    void typographyPressed(int tag, Qt::MouseButton button);
    void alignmentClicked(int tag);
    void colourAlignment();
    void saveTypography();
    void Image8Click();
    void InsertChapterAtLine(int line);
    void runRules(const QStringList &rules);
    void showBrowser();

    Workspace &m_workspace;
    JobRunner &m_jobs;
    QWidget *m_window;
    QWebEngineView *m_WebBrowser1;
    std::array<StripButton *, 5> m_badges{};
    std::array<StripButton *, 3> m_alignButtons{};
    SplitPrompt *m_ShowView;
    AdRulePanel *m_ADListBox;
    std::unique_ptr<TScriptGate> m_FScriptGate;
    std::optional<Chapter> m_JO;
    QString m_Html_str;
    quint64 m_pageRequest = 0;
    PageLook m_shownLook;
};
