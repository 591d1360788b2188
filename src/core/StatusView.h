#pragma once

// How long engine operations report what they do: the operations of the status overlay.
// The GUI's overlay hands each call to the interface thread, the CLI draws a progress bar,
// tests record the calls.

#include <QString>

class StatusView {
public:
    virtual ~StatusView() = default;

    // A step message, or a final message: "-but" asks for an OK button, "-but2" for OK and Cancel.
    virtual void Text(const QString &text) = 0;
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

// The text a message shows: without the ending "-but" or "-but2" that asks for buttons.
QString shownMessage(const QString &text);

// The overlay's percentage of value against max: rounded half to even, at most 100.
int statusPercent(double value, qint64 max);
