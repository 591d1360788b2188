/*
 * Runs a full-window panel that shares a folder's books through a WifiServer and shows how to
 * reach it. The constructor collapses the preview, builds the layout and fades the panel in;
 * OpenWifi first runs when that fade finishes. A folder or port change calls OpenWifi again, which
 * stops the server, rereads options and port from settings, restarts it and refills the list.
 * Close hands the server to a background job to stop, then fades out, restores the preview, emits
 * closed and deletes the panel. m_closing turns later OpenWifi and Close calls into no-ops.
 */
#include "ui/WifiPanel.h"

#include "core/Settings.h"
#include "ui/Fade.h"
#include "ui/IconButton.h"
#include "ui/QrCodeView.h"
#include "ui/SettingsNotice.h"
#include "ui/WebGuard.h"
#include "wifi/LocalIPv4.h"
#include "wifi/WifiServer.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QSpinBox>

namespace {

constexpr int fadeMs = 300;

const QString addressPrefix = QStringLiteral("设备上的浏览器请输入: ");

IconButton *folderButton(const QString &icon, const QString &hint)
{
    auto *button = new IconButton(icon, 24);
    button->setToolTip(hint);
    button->setFixedSize(32, 32);
    return button;
}

QLabel *label(const QString &text, const QString &style, QWidget *parent = nullptr)
{
    auto *result = new QLabel(text, parent);
    result->setStyleSheet(style);
    return result;
}

// The four columns of the list, right to left fixed widths as the rows use them.
QHBoxLayout *columns(QWidget *row, QLabel *name, QLabel *date, QLabel *size, QLabel *format)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(0);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The Ignored horizontal policy lets a long name shrink into the space left instead of
    // widening the row; bookRow puts the full name in a tooltip.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(name, 1);
    // Header and book rows both go through here, so their date, size and format cells line up at
    // 100, 100 and 55 px.
    const std::pair<QLabel *, int> fixed[] = {{date, 100}, {size, 100}, {format, 55}};
    for (const auto &[cell, width] : fixed) {
        cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setFixedWidth(width);
        layout->addWidget(cell);
    }
    return layout;
}

QWidget *headerRow()
{
    auto *row = new QWidget;
    row->setFixedHeight(32);
    row->setObjectName(QStringLiteral("wifiHeader"));
    row->setStyleSheet(
        QStringLiteral("#wifiHeader { background: #2A2A2A; } QLabel { color: #B8B8B8; font-size: 14px; }"));
    columns(row, new QLabel(QStringLiteral("文件名称")), new QLabel(QStringLiteral("创建时间")),
            new QLabel(QStringLiteral("文件大小")), new QLabel(QStringLiteral("格式")));
    return row;
}

QWidget *bookRow(const ListedBook &book)
{
    auto *row = new QWidget;
    row->setFixedHeight(80);
    row->setObjectName(QStringLiteral("wifiBook"));
    // Rows are separated by their 1 px bottom border, which paints on a plain QWidget only with
    // WA_StyledBackground.
    row->setStyleSheet(QStringLiteral("#wifiBook { border-bottom: 1px solid #303030; }"));
    row->setAttribute(Qt::WA_StyledBackground);
    const QString yellow = QStringLiteral("color: #FFFF00; font-size: 14px;");
    auto *name = label(book.name, QStringLiteral("color: white; font-size: 28px;"));
    name->setToolTip(book.name);
    columns(row, name, label(book.date, yellow), label(book.size, yellow), label(book.format, yellow));
    return row;
}

} // namespace

TWFrame7::TWFrame7(Workspace &workspace, JobRunner &jobs, QWidget *mainWindow)
    : AnchoredPanel(mainWindow, QMargins(1, 32, 1, 1))
    , m_workspace(workspace)
    , m_jobs(jobs)
    , m_server(std::make_unique<WifiServer>())
    , Label1(label(QStringLiteral("服务未开启。。。。。"), QStringLiteral("color: white; font-size: 22px;")))
    , Text1(label(workspace.Parm.BookPram.WorkDir.trimmed(), QStringLiteral("color: #E0E0E0; font-size: 14px;")))
    , m_error(label(QString(), QStringLiteral("color: #FF6B6B; font-size: 14px;")))
    , m_portBox(new QSpinBox)
    , img2(folderButton(QStringLiteral("folder-pick"), QStringLiteral("自定义Wifi文件夹")))
    , Image1(folderButton(QStringLiteral("folder-last"), QStringLiteral("使用上次的文件夹")))
    , Image2(folderButton(QStringLiteral("folder-work"), QStringLiteral("使用当前工作文件夹")))
    , m_qr(new QrCodeView)
    , m_opds(label(QString(), QStringLiteral("color: #B8B8B8; font-size: 12px;")))
    , lst1(new QWidget)
    , m_rows(new QVBoxLayout(lst1))
    , m_webWasShowing(HideWeb(mainWindow))
{
    setObjectName(QStringLiteral("WifiBox1"));
    img2->setObjectName(QStringLiteral("img2"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    lst1->setObjectName(QStringLiteral("lst1"));

    // The blocks take their own clicks; a click anywhere else is on the background and closes.
    auto *top = new QWidget;
    top->setAttribute(Qt::WA_NoMousePropagation);
    auto *address = new QVBoxLayout;
    address->addWidget(Label1);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(label(QStringLiteral("共享文件夹："), QStringLiteral("color: #B8B8B8; font-size: 14px;")));
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderRow->addWidget(Text1, 1);
    for (IconButton *icon : {img2, Image1, Image2})
        folderRow->addWidget(icon);
    address->addLayout(folderRow);
    m_opds->setTextInteractionFlags(Qt::TextSelectableByMouse);
    address->addWidget(m_opds);
    auto *portRow = new QHBoxLayout;
    portRow->addWidget(label(QStringLiteral("端口："), QStringLiteral("color: #B8B8B8; font-size: 14px;")));
    m_portBox->setObjectName(QStringLiteral("WifiPort"));
    // 0 lets the system choose a free port.
    m_portBox->setRange(0, 65535);
    m_portBox->setSpecialValueText(QStringLiteral("自动"));
    // OpenWifi sets the box from settings again on each start.
    m_portBox->setValue(readWifiPort(m_workspace.settings));
    m_portBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_portBox->setFixedWidth(80);
    m_portBox->setToolTip(QStringLiteral("端口被占用时可换一个，按回车后生效"));
    m_portBox->setStyleSheet(QStringLiteral("QSpinBox { background: #2A2A2A; color: white; border: 1px solid #555;"
                                            " padding: 2px 4px; font-size: 14px; }"
                                            " QSpinBox:focus { border-color: #3c9afe; }"));
    portRow->addWidget(m_portBox);
    portRow->addStretch(1);
    address->addLayout(portRow);
    address->addWidget(m_error);
    m_error->setWordWrap(true);
    m_error->hide();
    address->addStretch(1);
    auto *code = new QVBoxLayout;
    m_qr->setFixedSize(150, 150);
    m_qr->setToolTip(QStringLiteral("用手机扫描打开图书列表"));
    code->addWidget(m_qr, 0, Qt::AlignHCenter);
    code->addWidget(label(QStringLiteral("手机扫码打开"), QStringLiteral("color: #B8B8B8; font-size: 12px;")), 0,
                    Qt::AlignHCenter);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(address, 1);
    topLayout->addLayout(code);

    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // Rows stack from the top rather than spreading over a tall list.
    m_rows->setAlignment(Qt::AlignTop);
    auto *list = new QScrollArea;
    list->setAttribute(Qt::WA_NoMousePropagation);
    list->setWidget(lst1);
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QScrollArea, #lst1 { background: transparent; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    layout->setSpacing(12);
    layout->addWidget(top);
    auto *header = headerRow();
    header->setAttribute(Qt::WA_NoMousePropagation);
    layout->addWidget(header);
    layout->addWidget(list, 1);

    connect(img2, &IconButton::clicked, this, &TWFrame7::pickFolder);
    connect(Image1, &IconButton::clicked, this, &TWFrame7::useLastFolder);
    connect(Image2, &IconButton::clicked, this, &TWFrame7::useWorkFolder);
    connect(m_portBox, &QSpinBox::editingFinished, this, &TWFrame7::portChosen);

    show();
    raise();
    // Opacity starts at 0 so the fade-in begins from an invisible panel.
    setOpacity(this, 0);
    m_fadeIn = fadeTo(this, 1, fadeMs);
    // The server starts only when the fade-in finishes. Close stops the fade, and a stopped
    // animation emits no finished, so a panel closed during the fade never serves.
    connect(m_fadeIn, &QPropertyAnimation::finished, this, &TWFrame7::OpenWifi);
}

TWFrame7::~TWFrame7() = default;

QString TWFrame7::sharedFolder() const { return Text1->text(); }

// False once Close has released the server to its stop job.
bool TWFrame7::isServing() const { return m_server && m_server->isRunning(); }

int TWFrame7::port() const { return m_server ? m_server->port() : 0; }

QString TWFrame7::addressText() const { return Label1->text(); }

QString TWFrame7::qrText() const { return m_qr->text(); }

QString TWFrame7::opdsText() const { return m_opds->text(); }

// Answers empty unless the error line is visible, even if it still holds old text.
QString TWFrame7::errorText() const { return m_error->isVisible() ? m_error->text() : QString(); }

void TWFrame7::showAddress(const QString &address)
{
    Label1->setText(addressPrefix + address);
    // Without a network address there is nothing a phone could open.
    const bool reachable = !address.startsWith(QLatin1Char(':')) && !address.isEmpty();
    m_qr->setText(reachable ? QStringLiteral("http://%1/").arg(address) : QString());
    m_opds->setText(reachable ? QStringLiteral("OPDS: http://%1/opds").arg(address) : QStringLiteral("未连接网络"));
    m_qr->setVisible(reachable);
}

void TWFrame7::OpenWifi()
{
    if (m_closing)
        return;
    // m_opening is cleared on every call, so failed() can come from the first start at most. Later
    // restarts show their error only in the panel.
    const bool opening = m_opening;
    m_opening = false;
    // A running server is stopped first, so the new start does not compete with it for the port.
    m_server->stop();
    WifiServerOptions options;
    options.shareEpub = readShareEpub(m_workspace.settings);
    options.nameCodePage = readAnsiCodePage(m_workspace.settings);
    m_server->setOptions(options);
    const int wantedPort = readWifiPort(m_workspace.settings);
    // The box follows the stored port. If portChosen could not save a new value, the box falls
    // back to the old one.
    m_portBox->setValue(wantedPort);
    const QString error = m_server->start(sharedFolder(), wantedPort);
    // On success the address uses the port the server actually bound, which differs from
    // wantedPort when 0 asked for a free one. On failure the wanted port is shown.
    showAddress(wifiAddress(LocalIPv4(), error.isEmpty() ? m_server->port() : wantedPort));
    fillList();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    if (error.isEmpty())
        emit serving();
    else if (opening)
        emit failed(error);
}

void TWFrame7::portChosen()
{
    const int port = m_portBox->value();
    // Enter on the stored port while serving does nothing, while the same port after a failed
    // start retries.
    if (port == readWifiPort(m_workspace.settings) && isServing())
        return;
    // A failed write is reported, but the restart still runs with the port that is stored.
    if (!writeIniString(QStringLiteral("WIFI"), QStringLiteral("Port"), QString::number(port), m_workspace.settings))
        reportUnsavedSettings(parentWidget(), m_workspace.settings);
    OpenWifi();
}

void TWFrame7::fillList()
{
    // Each row widget is deleted with its layout item, so old rows do not linger as hidden
    // children of lst1.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const WifiServerOptions &options = m_server->options();
    // The list uses the options just given to the server, so it matches what the server shares.
    m_books = listBooks(sharedFolder(), BookFormats{options.shareEpub}, options.nameCodePage);
    for (const ListedBook &book : m_books) {
        QWidget *row = bookRow(book);
        m_rows->addWidget(row);
        row->show();
    }
}

void TWFrame7::Close()
{
    if (m_closing)
        return;
    m_closing = true;
    // Stopping the fade keeps OpenWifi from running afterwards.
    if (m_fadeIn)
        m_fadeIn->stop();
    // Stopping waits for open connections to end; the interface goes on meanwhile.
    std::shared_ptr<WifiServer> server(m_server.release());
    // The job holds the server through a shared_ptr, and m_server is null from here on, which
    // isServing and port check for.
    m_jobs.start(
        JobRunner::Role::Background, this,
        [server](const std::stop_token &) mutable {
            server->stop();
            server.reset();
        },
        [this] {
            connect(fadeTo(this, 0, fadeMs), &QPropertyAnimation::finished, this, [this] {
                ReShowWeb(parentWidget(), m_webWasShowing);
                emit closed();
                deleteLater();
            });
        });
}

void TWFrame7::setSharedFolder(const QString &folder) { Text1->setText(folder); }

void TWFrame7::pickFolder()
{
    auto *dialog = new QFileDialog(this, QStringLiteral("选择文件夹"), sharedFolder());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Only fileSelected is handled; cancelling just closes the dialog, which WA_DeleteOnClose then
    // deletes.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &folder) {
        if (folder.isEmpty())
            return;
        setSharedFolder(folder);
        // The server restarts on the new folder before the choice is saved, so a failed save still
        // leaves it serving that folder.
        OpenWifi();
        if (!saveWifiDir(folder, m_workspace.settings))
            reportUnsavedSettings(parentWidget(), m_workspace.settings);
    });
    dialog->open();
}

void TWFrame7::useLastFolder()
{
    const QString folder = WifiDirIni(true, QString(), m_workspace.settings);
    // The remembered folder is taken only if it still is a directory and differs from the current
    // one; otherwise nothing restarts.
    if (!QFileInfo(folder).isDir() || folder == sharedFolder())
        return;
    setSharedFolder(folder);
    OpenWifi();
}

void TWFrame7::useWorkFolder()
{
    const QString folder = m_workspace.Parm.BookPram.WorkDir.trimmed();
    // The same checks as useLastFolder, applied to the workspace's work folder.
    if (!QFileInfo(folder).isDir() || folder == sharedFolder())
        return;
    setSharedFolder(folder);
    OpenWifi();
}

void TWFrame7::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Qt::black); }

void TWFrame7::mouseReleaseEvent(QMouseEvent *event)
{
    // A left release that reaches the panel itself landed on the background, because the top
    // block, header and list keep their own mouse events.
    if (event->button() == Qt::LeftButton)
        Close();
}

void TWFrame7::closeEvent(QCloseEvent *event)
{
    // The panel goes once its server has stopped.
    event->ignore();
    Close();
}
