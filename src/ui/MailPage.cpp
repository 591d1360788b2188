/*
 * Lays a settings overlay over the main window below its title bar: a dark box holds a form of
 * mail fields filled from readMailSettings, a hidden error label and Save and Cancel buttons. Save
 * checks the fields and writes them to the settings file. Then, only when both a password and a
 * user name were typed, it hands the password to storeMailPasswordLater and waits for that
 * callback before emitting saved and deleting the page. Cancel deletes the page without writing
 * anything. The password field always starts empty. paintEvent dims the window and draws the
 * rounded box behind m_box.
 */
#include "ui/MailPage.h"

#include "net/MailPassword.h"
#include "ui/BaseBut.h"
#include "ui/UiLook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int titleBarHeight = 33;

// The minimum width of 300 on every line edit sets the width of the form column.
QLineEdit *lineEdit(QWidget *parent, const QString &name, const QString &text, const QString &placeholder)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(300);
    return edit;
}

} // namespace

MailPage::MailPage(const SettingsFile &settings, QWidget *window, const QString &note)
    : AnchoredPanel(window, QMargins(0, titleBarHeight, 0, 0))
    , m_settings(settings)
    , m_box(new QWidget(this))
{
    setObjectName(QStringLiteral("MailPage"));
    // Mouse events the page does not handle stay here instead of reaching the window beneath the
    // overlay.
    setAttribute(Qt::WA_NoMousePropagation);
    // Read once to fill the fields; the password is not among the values shown.
    const MailSettings mail = readMailSettings(settings);
    m_box->setObjectName(QStringLiteral("MailBox"));
    m_box->setFont(uiFont(14));
    // Set on m_box rather than on the page, so it styles only the form's children and not the
    // dimmed overlay.
    m_box->setStyleSheet(QStringLiteral(
        "QLabel { color: #E6E6E6; }"
        "QLineEdit, QSpinBox { color: #013C66; background: white; border: 1px solid #B9C9D6; border-radius: 2px; "
        "min-height: 24px; }"
        "QSpinBox { padding-left: 4px; }"
        "QComboBox { color: white; background: #1AA5DE; border: none; border-radius: 2px; padding-left: 8px; "
        "min-height: 24px; }"));

    auto *title = new QLabel(QStringLiteral("邮件设置"), m_box);
    title->setFont(uiFont(22));
    // With no note given, a default hint is shown.
    auto *hint = new QLabel(note.isEmpty() ? QStringLiteral("转换后可把书发到阅读器的邮箱") : note, m_box);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #ffcb26;"));

    m_server = lineEdit(m_box, QStringLiteral("mailServer"), mail.server, QStringLiteral("smtp.example.com"));
    m_port = new QSpinBox(m_box);
    m_port->setObjectName(QStringLiteral("mailPort"));
    // A value of 0 shows the special text instead of a number, and it is saved as 0.
    m_port->setRange(0, 65535);
    m_port->setSpecialValueText(QStringLiteral("默认"));
    // Typed rather than stepped; this page's light boxes would draw the step buttons blank.
    m_port->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // QSpinBox clamps a stored port outside 0..65535 into that range.
    m_port->setValue(mail.port);
    m_security = new QComboBox(m_box);
    m_security->setObjectName(QStringLiteral("mailSecurity"));
    m_security->addItem(QStringLiteral("STARTTLS（端口 587）"), QStringLiteral("starttls"));
    m_security->addItem(QStringLiteral("TLS（端口 465）"), QStringLiteral("tls"));
    m_security->addItem(QStringLiteral("不加密（仅限本机）"), QStringLiteral("none"));
    // findData gives -1 for a stored value that matches no item (empty or unknown); qMax turns
    // that into index 0, the first item.
    m_security->setCurrentIndex(qMax(0, m_security->findData(mail.security)));
    m_user = lineEdit(m_box, QStringLiteral("mailUser"), mail.user, QStringLiteral("不需要登录时留空"));
    // Left empty on purpose, so nothing is sent to the keyring unless a new password is typed.
    m_password = lineEdit(m_box, QStringLiteral("mailPassword"), QString(), QStringLiteral("留空则保留已存的密码"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip(QStringLiteral("密码保存在系统密钥环中，不写入设置文件"));
    m_from = lineEdit(m_box, QStringLiteral("mailFrom"), mail.from, QStringLiteral("me@example.com"));
    m_to = lineEdit(m_box, QStringLiteral("mailTo"), mail.to, QStringLiteral("阅读器的收书地址"));
    m_limit = new QSpinBox(m_box);
    m_limit->setObjectName(QStringLiteral("mailLimit"));
    // A stored limit outside 1..10000 is clamped by the spin box when setValue runs.
    m_limit->setRange(1, 10000);
    m_limit->setSuffix(QStringLiteral(" MB"));
    m_limit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_limit->setValue(mail.limitMB);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("服务器"), m_server);
    form->addRow(QStringLiteral("端口"), m_port);
    form->addRow(QStringLiteral("加密"), m_security);
    form->addRow(QStringLiteral("用户名"), m_user);
    form->addRow(QStringLiteral("密码"), m_password);
    form->addRow(QStringLiteral("发件地址"), m_from);
    form->addRow(QStringLiteral("收件地址"), m_to);
    form->addRow(QStringLiteral("大小上限"), m_limit);

    // Stays hidden until showError runs; errorText reports text only while the label is visible.
    m_error = new QLabel(m_box);
    m_error->setObjectName(QStringLiteral("mailError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #D83B3B;"));
    m_error->hide();
    m_save = new TBaseBut(m_box, QStringLiteral("保存"));
    m_save->setObjectName(QStringLiteral("mailSave"));
    m_save->setFixedSize(105, 28);
    m_cancel = new TBaseBut(m_box, QStringLiteral("取消"));
    m_cancel->setObjectName(QStringLiteral("mailCancel"));
    m_cancel->setFixedSize(105, 28);
    connect(m_save, &QAbstractButton::clicked, this, &MailPage::save);
    // Cancel deletes the page without writing the settings or touching the keyring.
    connect(m_cancel, &QAbstractButton::clicked, this, &QObject::deleteLater);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(24, 16, 24, 18);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    auto *centre = new QVBoxLayout(this);
    // Centring keeps m_box at its preferred size; the rest of the page is the dimmed area drawn in
    // paintEvent.
    centre->addWidget(m_box, 0, Qt::AlignCenter);
    // Shown and raised here so the page appears above the window's other children as soon as it is
    // built.
    show();
    raise();
    m_server->setFocus();
}

MailSettings MailPage::mailSettings() const
{
    MailSettings mail;
    // Fields are trimmed, so a server typed as " smtp.x " is saved as "smtp.x"; the password is
    // not part of MailSettings.
    mail.server = m_server->text().trimmed();
    mail.port = m_port->value();
    // The item data ("starttls", "tls" or "none") is saved, not the visible label.
    mail.security = m_security->currentData().toString();
    mail.user = m_user->text().trimmed();
    mail.from = m_from->text().trimmed();
    mail.to = m_to->text().trimmed();
    mail.limitMB = m_limit->value();
    return mail;
}

QString MailPage::errorText() const { return m_error->isVisible() ? m_error->text() : QString(); }

void MailPage::showError(const QString &text)
{
    m_error->setText(text);
    m_error->show();
    // Save is turned back on, because the keyring path disables it while it waits.
    m_save->setEnabled(true);
}

void MailPage::save()
{
    const MailSettings mail = mailSettings();
    if (mail.server.isEmpty())
        return showError(QStringLiteral("请填写邮件服务器"));
    // This only checks that each address has an '@', so "a@" passes.
    if (!mail.to.contains(QLatin1Char('@')) || !mail.from.contains(QLatin1Char('@')))
        return showError(QStringLiteral("请填写发件地址和收件地址"));
    // The file is written before the password is stored, so a keyring failure later leaves the
    // settings saved and the page open with the error.
    if (!writeMailSettings(mail, m_settings))
        return showError(QStringLiteral("无法写入设置文件 %1").arg(m_settings.path()));
    const QString password = m_password->text();
    // A password with no user name is not stored, and the page closes as it does when no password
    // was typed.
    if (password.isEmpty() || mail.user.isEmpty()) {
        emit saved(mail);
        deleteLater();
        return;
    }
    // The keyring may take a moment, or ask the user to unlock it.
    m_save->setEnabled(false);
    // The callback gets an empty string on success or a problem text on failure; on failure the
    // page stays open with Save enabled again.
    storeMailPasswordLater(mail, password, this, [this, mail](const QString &problem) {
        if (!problem.isEmpty())
            return showError(QStringLiteral("密码未能存入系统密钥环：%1").arg(problem));
        emit saved(mail);
        deleteLater();
    });
}

void MailPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A translucent black over the whole page dims the window; the opaque rounded box is then
    // drawn where m_box sits.
    painter.fillRect(rect(), QColor(0, 0, 0, 0x90));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff2a2a2au));
    // m_box is a child of the page, so its geometry is already in the page's coordinates.
    painter.drawRoundedRect(QRectF(m_box->geometry()), 5, 5);
}
