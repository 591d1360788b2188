#pragma once

// How long engine operations report what they do: the operations of the status overlay.
// The GUI's overlay hands each call to the interface thread, the CLI draws a progress bar,
// tests record the calls. Where nobody listens, a NullStatusView takes the calls: engine
// operations always have a view to report to.

#include "core/UserMessage.h"

#include <QString>

class StatusView {
public:
    virtual ~StatusView() = default;

    // The step under way.
    virtual void Text(const QString &text) = 0;
    // The final message of the operation with the buttons it waits for; the overlay stays
    // until one of them is pressed.
    virtual void showMessage(const UserMessage &message) = 0;
    virtual void PBShow(bool show) = 0;
    virtual void Memo(const QString &line) = 0;
    virtual void Close() = 0;

    // Progress maximum; callers then report 1 … n through PoserVialue.
    void Max(qint64 max);
    qint64 max() const { return m_max; }
    // Hands the position over only when the shown percentage changes, so a pass over
    // 400 000 lines costs at most about a hundred hand-overs.
    void PoserVialue(double value);

protected:
    // The shown percentage changed (0 … 100, rounded half to even).
    virtual void showPercent(int percent) = 0;

private:
    qint64 m_max = 0;
    int m_shownPercent = -1;
};

// Takes every call and shows nothing.
class NullStatusView final : public StatusView {
public:
    void Text(const QString &) override { }
    void showMessage(const UserMessage &) override { }
    void PBShow(bool) override { }
    void Memo(const QString &) override { }
    void Close() override { }

protected:
    void showPercent(int) override { }
};

// The overlay's percentage of value against max: rounded half to even, at most 100.
int statusPercent(double value, qint64 max);
