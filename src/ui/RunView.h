#pragma once

// The status overlay: covers the window below its title bar while long work runs, shows the
// work's steps and progress, and is the application's message box (a final message ending in
// "-but" gets an OK button, "-but2" OK and Cancel). Calls from a worker are handed to the
// interface thread and the worker waits for them; calls on the interface thread run at once.

#include "core/StatusView.h"
#include "ui/AnchoredPanel.h"

#include <functional>
#include <stop_token>

class FlatProgressBar;
class MessageText;
class QParallelAnimationGroup;
class QPlainTextEdit;
class TBaseBut;

class TRunView : public AnchoredPanel, public StatusView {
    Q_OBJECT

public:
    // Made on the interface thread; window is the main window.
    explicit TRunView(QWidget *window);
    // Makes an overlay on window from any thread (a worker waits until it stands). Once stop
    // is requested, or when window is gone, a worker no longer waits for the interface thread:
    // its calls are dropped (and Create answers nullptr), so an interface thread that stops the
    // job and waits for it never deadlocks with it.
    static TRunView *Create(QWidget *window, std::stop_token stop = {});

    // A message; the ending "-but" asks for an OK button, "-but2" for OK and Cancel.
    void Text(const QString &text) override;
    void showMessage(const UserMessage &message) override;
    void PBShow(bool show) override;
    void Memo(const QString &line) override;
    void Close() override;
    // From now on a Close is only noted, for an owner that ends the overlay in its own way
    // (with a summary, say). Called before the work starts reporting, on its thread.
    void holdClose() { m_holdClose = true; }
    // On the interface thread: ends the hold; a Close noted meanwhile closes the overlay now.
    void endHold();
    // On the interface thread: a final message with OK and a second button (caption) that
    // runs act and closes the overlay.
    void showMessageWithAction(const QString &text, const QString &caption, std::function<void()> act);
    // On the interface thread, after that: a third button (caption) that runs act and closes the overlay.
    void addAction(const QString &caption, std::function<void()> act);

    QString text() const { return m_FText; }
    QString shownText() const;
    bool barVisible() const;
    int percent() const;
    QString percentText() const;
    QString memoText() const;
    TBaseBut *okButton() const { return m_ButBox_OK; }
    TBaseBut *cancelButton() const { return m_ButBox_Colse; }
    TBaseBut *extraButton() const { return m_extra; }
    QWidget *box() const { return m_box; }
    int messageY() const;

signals:
    // The user dismissed a final message; confirmed is true for OK.
    void answered(bool confirmed);
    // The overlay has faded out and is about to be destroyed.
    void closed();

protected:
    void showPercent(int percent) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onUiThread(const std::function<void()> &work);
    std::stop_token m_stop;
    void showText(const QString &shown, int mode);
    void showBar(bool show);
    void hideBarNow();
    void placeMessage();
    void layoutBox();
    void closeNow();
    void placeMemo();

    QString m_FText;
    QString m_Fmemo;
    bool m_FPBShow = false;
    bool m_WebisShow = false;
    bool m_closing = false;
    bool m_holdClose = false;
    bool m_closeHeld = false;
    std::function<void()> m_action;
    std::function<void()> m_extraAction;
    TBaseBut *m_extra = nullptr;
    QWidget *m_box;
    FlatProgressBar *m_PB;
    MessageText *m_ShowTxt;
    QPlainTextEdit *m_Memo1 = nullptr;
    TBaseBut *m_ButBox_OK;
    TBaseBut *m_ButBox_Colse;
    QParallelAnimationGroup *m_barAnimation = nullptr;
};
