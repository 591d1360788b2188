#pragma once

// The application's only window: frameless, with its own title bar and status bar around the
// workspace frame. It owns the workspace (parameters, lines, book model) and runs the
// start-up check.

#include "core/Workspace.h"
#include "jobs/StartupCheckJob.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <stop_token>

class DownBox;
class QThread;
class TFBoxMain;
class WinTop;

class TQuirn_Main : public QWidget {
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

    // Panels the title-bar buttons open; each gets the window as its parent.
    std::function<QWidget *(QWidget *window)> createSettingsPanel;
    std::function<QWidget *(QWidget *window)> createWifiPanel;

    void ShowUpdateNotice(const QString &notes, const QString &version);
    // Opens the about panel, or closes it when it is open.
    void toggleSupportPanel();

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
    bool workersRunning() const;

    Options m_options;
    Workspace m_workspace;
    WinTop *m_WinTop = nullptr;
    DownBox *m_DownBox = nullptr;
    TFBoxMain *m_FBoxMain = nullptr;
    QPointer<QThread> m_startupWorker;
    std::stop_source m_startupStop;
    std::optional<std::optional<QJsonObject>> m_pendingOnlineList;
    bool m_closePending = false;
};
