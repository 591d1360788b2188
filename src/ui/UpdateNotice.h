#pragma once

// The notice of a newer release: the window dimmed, a white box with the icon, the version,
// the release notes and an OK button. OK fades it out and opens the about panel.

#include "ui/AnchoredPanel.h"

class TBaseBut;

class UpdateNotice : public AnchoredPanel {
    Q_OBJECT

public:
    UpdateNotice(QWidget *window, const QString &notes, const QString &version);

    TBaseBut *okButton() const { return m_ok; }

signals:
    // Faded out after OK; the notice is about to be destroyed.
    void acknowledged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UPButClick();

    QWidget *m_box;
    TBaseBut *m_ok;
};
