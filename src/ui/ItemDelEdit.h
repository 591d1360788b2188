#pragma once

// The chapter edit dialog: rename the chapter, merge it into the chapter before it, or delete
// its text, each after a confirmation. It covers the window below the title bar and removes
// itself when it closes.

#include "core/BookModel.h"
#include "core/Workspace.h"
#include "ui/AnchoredPanel.h"
#include "ui/JobRunner.h"

class QLabel;
class QLineEdit;
class TBaseBut;

class TFDelItem : public AnchoredPanel {
    Q_OBJECT

public:
    // No edit is made while a job of jobs owns the workspace.
    TFDelItem(Workspace &workspace, const JobRunner &jobs, QWidget *window);

    // The chapter to edit, as the tree item's JSON text; blank text does nothing.
    void SetJO(const QByteArray &Jostr);

    QLineEdit *titleEdit() const { return m_Edit1; }
    QWidget *mainBox() const { return m_Rectangle2; }
    QWidget *confirmBox() const { return m_Rectangle6; }
    QString question() const;
    TBaseBut *actionButton(int tag) const;
    TBaseBut *confirmButton() const { return m_Rectangle8; }
    TBaseBut *confirmCancelButton() const { return m_Rectangle7; }
    TBaseBut *cancelButton() const { return m_Rectangle5; }

signals:
    // An edit was confirmed and made: the tree must be rebuilt.
    void edited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *box(const QString &name, const QSize &size);
    TBaseBut *button(const QString &caption, QWidget *parent);
    void Rectangle3Click(int tag);
    void Rectangle8Click();
    void CloseBox();

    Workspace &m_workspace;
    const JobRunner &m_jobs;
    Chapter m_chapter;
    bool m_webWasShowing;
    int m_confirmTag = 0;
    QWidget *m_Rectangle2;
    QLineEdit *m_Edit1;
    TBaseBut *m_ButEdit;
    TBaseBut *m_Rectangle3;
    TBaseBut *m_Rectangle4;
    TBaseBut *m_Rectangle5;
    QWidget *m_Rectangle6;
    QLabel *m_Text6;
    TBaseBut *m_Rectangle8;
    TBaseBut *m_Rectangle7;
};
