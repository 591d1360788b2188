#pragma once

// The settings panel: the options of the parameter record that the rule panel does not hold,
// shown over the window below the title bar. Closing it copies them back into the record,
// writes the settings file and applies the display options at once.

#include "core/Workspace.h"
#include "ui/AnchoredPanel.h"

#include <QPoint>
#include <QPointer>

class BookLookBox;
class QAbstractButton;
class IconButton;
class BookFormatBoxes;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TFrameImage;
class TMYSwtih;

class TFViewSetup : public AnchoredPanel {
    Q_OBJECT

public:
    // window is the main window; the cover editor, when there is one, takes the grey-scale
    // display and the cover size at once.
    TFViewSetup(Workspace &workspace, QWidget *window, TFrameImage *coverEditor);

    // The close button: applies and writes everything, or, when a field cannot be taken,
    // says why and keeps the panel with nothing changed.
    void Rectangle2Click();

    TMYSwtih *optionSwitch(const QString &name) const;
    QList<TMYSwtih *> bookSourceSwitches() const;
    QWidget *SetViewBox() const { return m_SetViewBox; }
    BookLookBox *bookLook() const { return m_bookLook; }
    QAbstractButton *mailButton() const;
    // Why the panel could not close, empty when it could.
    QString errorText() const;

signals:
    // The options are applied and written; the panel is about to be deleted.
    void closed();
    // The user asked for the mail settings page.
    void mailSettingsClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildSwitches();
    void addSwitch(const QString &name, const QString &text, QPoint place, bool checked);
    void BuildNetBox();
    void Image1Click(int tag);
    void showError(const QString &text);
    QLabel *caption(QWidget *parent, const QString &text, const QRect &place, Qt::Alignment alignment);
    QLabel *groupHeading(QWidget *parent, const QString &text, const QPoint &at, int width);

    Workspace &m_workspace;
    QPointer<TFrameImage> m_coverEditor;
    bool m_webWasShowing;
    // The grey display option as the panel found it: the cover editor's own colour button
    // is only overruled when the option was changed here.
    bool m_greyAtOpening;
    bool m_volumeHeadingsAtOpening = false;
    QWidget *m_SetViewBox;
    QWidget *m_BookSet;
    QWidget *m_NetBox;
    IconButton *m_Rectangle2;
    QComboBox *m_SaveImageMode;
    QLineEdit *m_FM_W;
    QLineEdit *m_FM_H;
    QPlainTextEdit *m_BaseADList;
    QPlainTextEdit *m_OtherZhang;
    QComboBox *m_reflow;
    QLineEdit *m_Edit1;
    BookFormatBoxes *m_formats;
    BookLookBox *m_bookLook;
    QLabel *m_error;
};
