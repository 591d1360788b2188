/*
 * Builds the rule panel: a heading and a run button above a no-wrap memo. A filter on the memo's
 * viewport turns a double-click into a non-modal file dialog, and the chosen file replaces the
 * memo through importRules, read with the code page from the settings kept at construction. The
 * run button emits runRequested with the memo split at newlines, but only for a left press and
 * only when the memo holds more than blanks.
 */
#include "preview/AdRulePanel.h"

#include "core/Settings.h"
#include "preview/StripButton.h"
#include "text/PlainTextFile.h"
#include "text/TrimTxt.h"

#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

AdRulePanel::AdRulePanel(SettingsFile settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_ADDADMMO(new QPlainTextEdit(this))
    , m_Layout2(new StripButton(QStringLiteral("▶"), QStringLiteral("执行"), this))
{
    setObjectName(QStringLiteral("ADListBox"));
    auto *heading = new QLabel(QStringLiteral("广告规则"), this);
    heading->setStyleSheet(QStringLiteral("color: #f0f0f0; font-size: 16px;"));
    m_ADDADMMO->setObjectName(QStringLiteral("ADDADMMO"));
    m_ADDADMMO->setPlaceholderText(QStringLiteral("添加自定义去广告规则，双击可导入txt文件"));
    m_ADDADMMO->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ADDADMMO->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #2b2b2b; color: #f0f0f0; border: 1px solid #444; }"));
    // The filter is installed on the viewport rather than the editor, because the viewport is the
    // widget that receives the memo's mouse events; eventFilter compares against this same
    // viewport.
    m_ADDADMMO->viewport()->installEventFilter(this);
    m_Layout2->setObjectName(QStringLiteral("Layout2"));

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(m_Layout2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(top);
    layout->addWidget(m_ADDADMMO, 1);

    // StripButton's pressed signal carries the mouse button; presses with any other button are
    // ignored.
    connect(m_Layout2, &StripButton::pressed, this, [this](Qt::MouseButton button) {
        if (button != Qt::LeftButton)
            return;
        const QString text = m_ADDADMMO->toPlainText();
        // trimBlanks only decides whether to run. The untrimmed text is what gets split, so
        // "a\n\nb" gives three rules, the middle one empty.
        if (trimBlanks(text).isEmpty())
            return;
        emit runRequested(text.split(QLatin1Char('\n')));
    });
}

bool AdRulePanel::importRules(const QString &path)
{
    // The memo is touched only after a successful read, so a failed import leaves the user's text
    // in place.
    const std::optional<QStringList> lines = readPlainTextLines(path, readAnsiCodePage(m_settings));
    if (!lines)
        return false;
    m_ADDADMMO->setPlainText(lines->join(QLatin1Char('\n')));
    return true;
}

bool AdRulePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ADDADMMO->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        openImportDialog();
        // Answering true consumes the double-click, so the editor does not also act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AdRulePanel::openImportDialog()
{
    // Opened without a nested event loop; the choice arrives as a signal.
    auto *dialog = new QFileDialog(this, QString(), QString(), QStringLiteral("*.txt"));
    dialog->setObjectName(QStringLiteral("RuleFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog emits no fileSelected and the memo stays as it is; importRules' answer is
    // not used here. WA_DeleteOnClose frees the dialog once it closes.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) { importRules(path); });
    dialog->open();
}

// Fills the whole panel with one opaque colour before the children draw, margins included.
void AdRulePanel::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), QColor(0xff1f1e1eu)); }
