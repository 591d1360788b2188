#pragma once

// The Wi-Fi panel: while it is open, devices on the local network can download the books of
// the shared folder. It shows the address to open on the device (also as a QR code, with the
// OPDS address for reading apps), the shared folder, the folder buttons and the listed books.

#include "core/Workspace.h"
#include "ui/AnchoredPanel.h"
#include "ui/JobRunner.h"
#include "wifi/BookListing.h"

#include <QPointer>

#include <memory>

class IconButton;
class QLabel;
class QPropertyAnimation;
class QSpinBox;
class QrCodeView;
class QVBoxLayout;
class WifiServer;

class TWFrame7 : public AnchoredPanel {
    Q_OBJECT
public:
    // Covers the main window below its title bar and fades in; the server starts once the fade
    // has ended.
    // jobs stops the server when the panel closes.
    TWFrame7(Workspace &workspace, JobRunner &jobs, QWidget *mainWindow);
    ~TWFrame7() override;

    // (Re)starts the server for the shared folder and refills the list.
    void OpenWifi();
    // Stops the server as a job, then fades out and deletes the panel; closing the
    // widget does the same.
    void Close();

    QString sharedFolder() const;
    bool isServing() const;
    // The port listened on, 0 when stopped.
    int port() const;
    QString addressText() const;
    QString qrText() const;
    QString opdsText() const;
    // The error of the last start, empty when the server runs.
    QString errorText() const;
    const QList<ListedBook> &listedBooks() const { return m_books; }
    // The port the server is to listen on; a new one is kept in the settings and served at once.
    QSpinBox *portBox() const { return m_portBox; }

signals:
    // The server started (after the fade-in, or after a folder change).
    void serving();
    // The server could not start while the panel opened; the panel stays with the message, for
    // the user to choose another port.
    void failed(const QString &message);
    // The server is stopped and the panel is about to be deleted.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setSharedFolder(const QString &folder);
    void pickFolder();
    void useLastFolder();
    void useWorkFolder();
    void fillList();
    void showAddress(const QString &address);
    void portChosen();

    Workspace &m_workspace;
    JobRunner &m_jobs;
    std::unique_ptr<WifiServer> m_server;
    QLabel *Label1;
    QLabel *Text1;
    QLabel *m_error;
    QSpinBox *m_portBox;
    IconButton *img2;
    IconButton *Image1;
    IconButton *Image2;
    QrCodeView *m_qr;
    QLabel *m_opds;
    QWidget *lst1;
    QVBoxLayout *m_rows;
    QList<ListedBook> m_books;
    QPointer<QPropertyAnimation> m_fadeIn;
    bool m_webWasShowing;
    bool m_opening = true;
    bool m_closing = false;
};
