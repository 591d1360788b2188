#include "ui/MainWindow.h"

#include "core/EncodingChoice.h"
#include "core/Settings.h"
#include "output/BookParts.h"
#include "text/Version.h"
#include "ui/AboutPanel.h"
#include "ui/BatchQueue.h"
#include "ui/BoxMain.h"
#include "ui/CoverEditor.h"
#include "ui/DownBox.h"
#include "ui/Fade.h"
#include "ui/IconButton.h"
#include "ui/JobRunner.h"
#include "ui/MailPage.h"
#include "ui/PageSwitch.h"
#include "ui/RunView.h"
#include "ui/SetupView.h"
#include "ui/UiLook.h"
#include "ui/UpdateNotice.h"
#include "ui/WifiPanel.h"
#include "ui/WinTop.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int titleBarHeight = 33;
const QString wifiPanelName = QStringLiteral("WifiBox1");
const QString settingsPanelName = QStringLiteral("FViewSetup");

} // namespace

TQuirn_Main::TQuirn_Main()
    : TQuirn_Main(Options())
{
}

TQuirn_Main::TQuirn_Main(const Options &options)
    : m_options(options)
    , m_jobs(std::make_unique<JobRunner>())
{
    setObjectName(QStringLiteral("Quirn_Main"));
    setWindowTitle(QStringLiteral("Quirn"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMinimumSize(760, 480);
    FormCreate();
    // The size the window had when it was last closed.
    const IniFile ini = m_workspace.settings.load();
    resize(QSize(ini.readInteger(QStringLiteral("system"), QStringLiteral("WindowWidth"), 971),
                 ini.readInteger(QStringLiteral("system"), QStringLiteral("WindowHeight"), 697))
               .expandedTo(minimumSize()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The jobs end before the workspace and the widgets they were handed go.
TQuirn_Main::~TQuirn_Main() { m_jobs.reset(); }

void TQuirn_Main::FormCreate()
{
    LoadSystemIni(m_workspace);
    m_workspace.TxtLines.clear();

    m_WinTop = new WinTop(this);
    QWidget *clientArea = filledArea(QStringLiteral("Rectangle1"), QStringLiteral("black"), this);
    m_FBoxMain = new TFBoxMain(m_workspace, *m_jobs, this, clientArea);
    auto *clientLayout = new QVBoxLayout(clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(m_FBoxMain);
    m_DownBox = new DownBox(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_WinTop);
    layout->addWidget(clientArea, 1);
    layout->addWidget(m_DownBox);

    m_WinTop->setTitle(QStringLiteral("Quirn ") + GetAppVersion());
    connect(m_WinTop, &WinTop::dragStarted, this, [this] {
        if (QWindow *handle = windowHandle())
            handle->startSystemMove();
    });
    connect(m_WinTop->closeButton(), &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_WinTop->minimiseButton(), &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(m_WinTop->ButSet(), &QAbstractButton::clicked, this, &TQuirn_Main::ButSetClick);
    connect(m_WinTop->Wifi(), &QAbstractButton::clicked, this, &TQuirn_Main::WifiClick);
    connect(m_DownBox->cbb1(), &QComboBox::activated, this, &TQuirn_Main::cbb1Change);

    connect(m_FBoxMain, &TFBoxMain::statusText, m_DownBox->RunTxt(), &QLabel::setText);
    connect(m_FBoxMain, &TFBoxMain::encodingReported, m_DownBox->TextEcn(), &QLabel::setText);
    connect(m_FBoxMain, &TFBoxMain::supportClicked, this, &TQuirn_Main::toggleSupportPanel);
    connect(m_FBoxMain, &TFBoxMain::jobFinished, this, [this] {
        // A rule list fetched while a job owned the workspace is handed over now.
        if (m_pendingOnlineList) {
            m_workspace.onlineAdList = std::move(*m_pendingOnlineList);
            m_pendingOnlineList.reset();
        }
    });
    connect(m_jobs.get(), &JobRunner::failedJob, this, &TQuirn_Main::showJobFailure);

    // No field has the focus until the user picks one.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    hookPanels();
    if (m_options.startupCheck)
        startStartupCheck();
}

void TQuirn_Main::hookPanels()
{
    auto *coverEditor = new TFrameImage(m_workspace.Parm, m_workspace.settings, *m_jobs);
    m_FBoxMain->setImgBox(coverEditor);
    connect(m_FBoxMain, &TFBoxMain::coverTitle, coverEditor, &TFrameImage::DefaultCoverWithTitle);
    connect(m_FBoxMain, &TFBoxMain::bookFileChosen, coverEditor, [this, coverEditor] {
        coverEditor->RemoveImageList();
        if (m_workspace.Parm.RunPram.NetImae)
            coverEditor->GetImageNet();
    });
    m_FBoxMain->coverPicture = [coverEditor] {
        return coverEditor->isDefaultCover() ? QImage() : coverEditor->cover();
    };

    createSettingsPanel = [this, coverEditor](QWidget *window) -> QWidget * {
        auto *panel = new TFViewSetup(m_workspace, window, coverEditor);
        connect(panel, &TFViewSetup::mailSettingsClicked, this, [this] { new MailPage(m_workspace.settings, this); });
        return panel;
    };
    createWifiPanel = [this](QWidget *window) -> QWidget * { return new TWFrame7(m_workspace, *m_jobs, window); };
    connect(m_FBoxMain, &TFBoxMain::textsChosen, this, &TQuirn_Main::openBatchQueue);
    // Options are not changed under a job that owns the workspace.
    connect(m_FBoxMain, &TFBoxMain::jobStarted, this, [this] { m_WinTop->ButSet()->setEnabled(false); });
    connect(m_FBoxMain, &TFBoxMain::jobFinished, this, [this] { m_WinTop->ButSet()->setEnabled(true); });
}

void TQuirn_Main::startStartupCheck()
{
    // The worker reads the settings file and nothing of the window; its answer reaches the
    // workspace on the interface thread.
    m_jobs->start(
        JobRunner::Role::Background, this,
        [settings = m_workspace.settings](const std::stop_token &stop) { return runStartupCheck(settings, stop); },
        [this](const StartupCheckResult &result) {
            if (result.status == JobStatus::Done)
                applyStartupCheck(result);
        });
}

void TQuirn_Main::applyStartupCheck(const StartupCheckResult &result)
{
    m_DownBox->Text3()->setText(result.adVersionLabel);
    if (m_FBoxMain->busy())
        m_pendingOnlineList = result.onlineAdList;
    else
        m_workspace.onlineAdList = result.onlineAdList;
    if (result.newVersion && !m_closing)
        ShowUpdateNotice(result.notes, result.latest);
}

bool TQuirn_Main::collapsePreview() { return m_FBoxMain->pages().collapsePreview(); }

void TQuirn_Main::restorePreview() { m_FBoxMain->pages().restorePreview(); }

void TQuirn_Main::ShowUpdateNotice(const QString &notes, const QString &version)
{
    auto *notice = new UpdateNotice(this, notes, version);
    connect(notice, &UpdateNotice::acknowledged, this, &TQuirn_Main::toggleSupportPanel);
}

void TQuirn_Main::toggleSupportPanel()
{
    if (auto *panel = findChild<AboutPanel *>(QStringLiteral("ZFBBox1"), Qt::FindDirectChildrenOnly))
        panel->closePanel();
    else
        new AboutPanel(this);
}

BatchQueue *TQuirn_Main::openBatchQueue(const QStringList &paths)
{
    if (!m_batchQueue) {
        // A text takes the rules of the panel and the settings when it joins the queue or returns to it.
        const auto rules = [this] {
            Workspace rules = m_workspace;
            rules.TxtLines.clear();
            rules.BookJson.clear();
            m_FBoxMain->GetBoxParm(rules.Parm);
            return rules;
        };
        m_batchQueue = new BatchQueue(
            *m_jobs, rules, [this] { return readBookSplit(m_workspace.settings); }, this);
        connect(m_batchQueue, &BatchQueue::openRequested, this, [this](const QString &path) {
            m_FBoxMain->ShowBox(false);
            m_FBoxMain->openTextFile(path);
        });
    }
    m_batchQueue->show();
    m_batchQueue->raise();
    m_batchQueue->addTexts(paths);
    return m_batchQueue;
}

void TQuirn_Main::ButSetClick()
{
    // A second panel would write its older values over those the first one stored; a message
    // on the window (a conversion's summary) is answered first.
    if (!createSettingsPanel || findChild<QWidget *>(settingsPanelName, Qt::FindDirectChildrenOnly))
        return;
    const QList<TRunView *> messages = findChildren<TRunView *>(Qt::FindDirectChildrenOnly);
    if (std::any_of(messages.cbegin(), messages.cend(), [](const TRunView *view) { return view->isVisible(); }))
        return;
    // The panel collapses the preview itself and restores it when it closes.
    QWidget *panel = createSettingsPanel(this);
    panel->setObjectName(settingsPanelName);
    panel->setGeometry(0, titleBarHeight, width(), height() - titleBarHeight);
    setOpacity(panel, 0.0);
    panel->show();
    panel->raise();
    fadeTo(panel, 1.0, 300);
}

void TQuirn_Main::WifiClick()
{
    if (QWidget *open = findChild<QWidget *>(wifiPanelName, Qt::FindDirectChildrenOnly)) {
        open->close();
        return;
    }
    if (!createWifiPanel)
        return;
    QWidget *panel = createWifiPanel(this);
    panel->setObjectName(wifiPanelName);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->show();
    panel->raise();
}

void TQuirn_Main::cbb1Change(int index)
{
    if (const std::optional<EncodingChoiceItem> choice = encodingChoiceAt(index))
        m_FBoxMain->Z_LoadFile(choice->mode, true, choice->codePage);
}

void TQuirn_Main::showJobFailure(const QString &what)
{
    if (TRunView *view = TRunView::Create(this))
        view->showMessage(UserMessage::withOk(QStringLiteral("处理中断：") + what));
}

void TQuirn_Main::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xff058ae8u));
    painter.setPen(QColor(0xff037dd3u));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TQuirn_Main::closeEvent(QCloseEvent *event)
{
    // The window goes at once, whatever runs: the jobs are asked to stop here and waited for
    // when the window is destroyed. A hidden window whose close waited for them never told
    // the application that its last window had closed, so the program lived on unseen.
    m_closing = true;
    m_jobs->stopAll();
    // Kept quietly: a settings file that cannot be written is no reason to keep the window.
    writeIniString(QStringLiteral("system"), QStringLiteral("WindowWidth"), QString::number(width()),
                   m_workspace.settings);
    writeIniString(QStringLiteral("system"), QStringLiteral("WindowHeight"), QString::number(height()),
                   m_workspace.settings);
    event->accept();
}
