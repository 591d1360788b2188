#pragma once

// The custom advertisement rule panel beside the preview ("广告规则"): a memo of rules, one per
// line, that a double-click fills from a .txt file, and a run button.

#include "core/SettingsFile.h"

#include <QStringList>
#include <QWidget>

class QFileDialog;
class QPlainTextEdit;
class StripButton;

class AdRulePanel : public QWidget {
    Q_OBJECT
public:
    // settings gives the code page of rule files without a byte-order mark.
    AdRulePanel(SettingsFile settings, QWidget *parent);

    QPlainTextEdit *memo() const { return m_ADDADMMO; }
    // Replaces the memo's lines with a file's; answers false (memo unchanged) when it cannot be read.
    bool importRules(const QString &path);

signals:
    // The run button was pressed with a memo that holds more than blanks.
    void runRequested(const QStringList &rules);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void openImportDialog();

    const SettingsFile m_settings;
    QPlainTextEdit *m_ADDADMMO;
    StripButton *m_Layout2;
};
