#pragma once

// The application's only window: frameless, with its own title bar and status bar around the
// workspace frame. It owns the workspace (parameters, lines, book model) and runs the
// start-up check.

#include "core/Workspace.h"
#include "jobs/StartupCheckJob.h"
#include "ui/WebGuard.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BatchQueue;
class DownBox;
class JobRunner;
class TFBoxMain;
class WinTop;

class TQuirn_Main : public QWidget, public PreviewCover {
    Q_OBJECT

public:
    struct Options {
        // Fetch the online rule list and look for a newer release in the background.
        bool startupCheck = true;
    };

    explicit TQuirn_Main(const Options &options);
    TQuirn_Main();
    ~TQuirn_Main() override;

    TFBoxMain *FBoxMain() const { return m_FBoxMain; }
    WinTop *titleBar() const { return m_WinTop; }
    DownBox *statusBar() const { return m_DownBox; }
    Workspace &workspace() { return m_workspace; }
    // Runs every worker of the window; the window goes only when they have ended.
    JobRunner &jobs() { return *m_jobs; }

    // Panels the title-bar buttons open; each gets the window as its parent.
    std::function<QWidget *(QWidget *window)> createSettingsPanel;
    std::function<QWidget *(QWidget *window)> createWifiPanel;

    bool collapsePreview() override;
    void restorePreview() override;

    void ShowUpdateNotice(const QString &notes, const QString &version);
    // Opens the about panel, or closes it when it is open.
    void toggleSupportPanel();
    // Adds texts (files or folders) to the batch queue, opening it when it is not open.
    BatchQueue *openBatchQueue(const QStringList &paths);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    // The cover editor on the setup page, and the panels of the title-bar buttons.
    void hookPanels();
    void startStartupCheck();
    void applyStartupCheck(const StartupCheckResult &result);
    void ButSetClick();
    void WifiClick();
    void cbb1Change(int index);
    void showJobFailure(const QString &what);

    Options m_options;
    Workspace m_workspace;
    // After the workspace, so it goes first: no job outlives the workspace it was handed.
    std::unique_ptr<JobRunner> m_jobs;
    WinTop *m_WinTop = nullptr;
    DownBox *m_DownBox = nullptr;
    TFBoxMain *m_FBoxMain = nullptr;
    std::optional<std::optional<QJsonObject>> m_pendingOnlineList;
    bool m_closing = false;
    QPointer<BatchQueue> m_batchQueue;
};
